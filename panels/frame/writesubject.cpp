// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/writesubject.h"

#include "link/framesummary.h"

#include <QCoreApplication>

#include <array>

namespace {

struct SubjectTexts {
    const char *what;        // what the module was to confirm
    const char *consequence; // what may therefore not have happened
};

// In the order of WriteSubject; translated where shown.
constexpr std::array<SubjectTexts, 8> Subjects{{
    {QT_TRANSLATE_NOOP("WriteConfirmation", "新地址"), QT_TRANSLATE_NOOP("WriteConfirmation", "配置可能未生效")},
    {QT_TRANSLATE_NOOP("WriteConfirmation", "新波特率"), QT_TRANSLATE_NOOP("WriteConfirmation", "配置可能未生效")},
    {QT_TRANSLATE_NOOP("WriteConfirmation", "新地址和波特率"), QT_TRANSLATE_NOOP("WriteConfirmation", "配置可能未生效")},
    {QT_TRANSLATE_NOOP("WriteConfirmation", "新量程"), QT_TRANSLATE_NOOP("WriteConfirmation", "量程可能未改变")},
    {QT_TRANSLATE_NOOP("WriteConfirmation", "新类型"), QT_TRANSLATE_NOOP("WriteConfirmation", "类型可能未改变")},
    {QT_TRANSLATE_NOOP("WriteConfirmation", "新输出值"), QT_TRANSLATE_NOOP("WriteConfirmation", "输出可能未改变")},
    {QT_TRANSLATE_NOOP("WriteConfirmation", "输出开关"), QT_TRANSLATE_NOOP("WriteConfirmation", "输出可能未改变")},
    {QT_TRANSLATE_NOOP("WriteConfirmation", "清零"), QT_TRANSLATE_NOOP("WriteConfirmation", "计数可能未清零")},
}};

QString tr(const char *text)
{
    return QCoreApplication::translate("WriteConfirmation", text);
}

} // namespace

namespace WriteConfirmation {

QString notConfirmed(WriteSubject subject, quint8 address, const ReplyVerdict &verdict)
{
    const SubjectTexts &texts = Subjects.at(size_t(subject));
    if (verdict.kind == ReplyVerdict::Kind::Exception)
        //: %1 the module's address, %2 what it refused ("新地址"), %3 the exception's code and meaning
        return QCoreApplication::translate("WriteConfirmation", "地址 %1 的模块拒绝了%2：异常应答 %3，%4")
            .arg(address)
            .arg(tr(texts.what), FrameSummary::exception(verdict.exceptionCode), tr(texts.consequence));
    //: %1 the module's address, %2 what it did not confirm ("新地址"), %3 what may not have happened
    return QCoreApplication::translate("WriteConfirmation", "地址 %1 的模块没有确认%2，%3")
        .arg(address)
        .arg(tr(texts.what), tr(texts.consequence));
}

} // namespace WriteConfirmation
