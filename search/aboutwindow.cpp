// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/aboutwindow.h"

#include "kit/windowentries.h"
#include "kit/windowplacement.h"
#include "kit/controltable.h"

#include <QPushButton>

#include <vector>

namespace {

// Builds a small fixed-size dialog of instruction lines from a table of control specs and shows it
// over its parent. The constructor turns the table into widgets, then looks the exit button up by
// its name there to connect it to close(). open() only places and shows the window, so its caller
// carries on at once.
std::vector<ControlSpec> controlTable()
{
    using C = ControlSpec;
    const QString frame = QStringLiteral("Frame1");
    return {
        {C::Label, QString(), AboutWindow::tr("1、按照产品手册正确连接设备；"), {16, 24, 609, 17}},
        {C::Label, QString(), AboutWindow::tr("2、设备上电，红色指示灯闪烁，设备运行正常；"), {16, 48, 617, 17}},
        {C::Label, QString(), AboutWindow::tr("3、运行QLIX-2800R.exe测试配置软件；"), {16, 72, 617, 17}},
        {C::Label, QString(), AboutWindow::tr("5、搜索设备，进行测试、配置。"), {16, 96, 617, 17}},
        {C::Frame, frame, QString(), {8, 160, 617, 105}},
        // The tool's own support lines; no maker's contact details are shipped.
        {C::Label, QString(), AboutWindow::tr("QLIX-2800R 测试配置软件"), {24, 24, 569, 17}, frame},
        {C::Label, QString(), AboutWindow::tr("技术支持：请联系您的设备供应商"), {24, 48, 569, 17}, frame},
        {C::Label, QString(), AboutWindow::tr("详细说明：请参阅随设备提供的产品手册"), {24, 72, 569, 17}, frame},
        {C::Button, QStringLiteral("Command_Exit"), AboutWindow::tr("退    出"), {528, 272, 81, 25}},
    };
}

} // namespace

AboutWindow::AboutWindow(QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(tr("操作说明"));
    setFixedSize(634, 303);
    // Closing deletes the window, so a caller that made it with new need not free it and must not
    // use it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls(*this, controlTable());
    connect(&control<QPushButton>(*this, QStringLiteral("Command_Exit")), &QPushButton::clicked, this,
            &QDialog::close);
    WindowEntries::attach(*this);
}

void AboutWindow::open()
{
    // rect().center(), (316, 151) at this size, is taken off so that the window's middle, not its
    // corner, lands on the parent's centre.
    if (const QWidget *main = parentWidget())
        move(main->frameGeometry().center() - rect().center());
    WindowPlacement::fitToScreen(*this); // a main window near the screen's edge
    setWindowModality(Qt::ApplicationModal);
    show();
}
