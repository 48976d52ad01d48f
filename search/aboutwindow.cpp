#include "search/aboutwindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

struct Line {
    QRect geometry;
    const char16_t *text;
};

const Line instructions[] = {
    {{16, 24, 609, 17}, u"1、按照产品手册正确连接设备；"},
    {{16, 48, 617, 17}, u"2、设备上电，红色指示灯闪烁，设备运行正常；"},
    {{16, 72, 617, 17}, u"3、运行QLIX-2800R.exe测试配置软件；"},
    {{16, 96, 617, 17}, u"5、搜索设备，进行测试、配置。"},
};

// The tool's own support lines; no maker's contact details are shipped.
const Line contact[] = {
    {{24, 24, 569, 17}, u"QLIX-2800R 测试配置软件"},
    {{24, 48, 569, 17}, u"技术支持：请联系您的设备供应商"},
    {{24, 72, 569, 17}, u"详细说明：请参阅随设备提供的产品手册"},
};

void addLines(const auto &lines, QWidget *parent)
{
    for (const Line &line : lines)
        (new QLabel(QString::fromUtf16(line.text), parent))->setGeometry(line.geometry);
}

} // namespace

AboutWindow::AboutWindow(QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("操作说明"));
    setFixedSize(634, 303);
    setAttribute(Qt::WA_DeleteOnClose);
    addLines(instructions, this);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(8, 160, 617, 105);
    addLines(contact, frame);

    auto *exit = new QPushButton(QStringLiteral("退    出"), this);
    exit->setObjectName(QStringLiteral("Command_Exit"));
    exit->setGeometry(528, 272, 81, 25);
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void AboutWindow::open()
{
    if (const QWidget *main = parentWidget())
        move(main->frameGeometry().center() - rect().center());
    setWindowModality(Qt::ApplicationModal);
    show();
}
