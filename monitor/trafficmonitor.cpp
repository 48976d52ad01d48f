// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/trafficmonitor.h"

#include "monitor/tabletext.h"
#include "monitor/trafficmodel.h"

#include "kit/windowentries.h"
#include "link/traffictap.h"
#include "link/typedtext.h"
#include "link/wholefile.h"
#include "kit/prompt.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace {

// Widths that fit a time, "COM1 (/dev/ttyUSB0)", a direction, an eight-byte frame and a
// verdict; the summary takes the rest.
constexpr std::array<int, 5> ColumnWidths{96, 170, 44, 250, 72};

} // namespace

// buildWindow() has to run before the connections and showStatus(), which use the widgets it
// creates. The tap is not connected here but in showEvent(), so a monitor that was never shown
// costs the ports nothing.
TrafficMonitor::TrafficMonitor(Prompt &prompt)
    : QWidget(nullptr)
    , prompt_(prompt)
    , model_(new TrafficModel(TrafficModel::DefaultCapacity, this))
{
    setObjectName(QStringLiteral("TrafficMonitor"));
    setWindowTitle(Title);
    // The main window's close ends the program, whether or not the monitor is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    buildWindow();
    // Every entry but the one that opens it: that entry's key brings it forward.
    WindowEntries::attach(*this, Title);
    connect(model_, &TrafficModel::statusChanged, this, &TrafficMonitor::showStatus);
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        // Read before the rows go in: afterwards the maximum may have grown, and a view that stood
        // at the end would seem to be scrolled up. A user who has scrolled back to older frames is
        // left there.
        const QScrollBar *bar = List_Frames->verticalScrollBar();
        followTail_ = bar->value() == bar->maximum();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (followTail_)
            List_Frames->scrollToBottom();
    });
    // No statusChanged has come yet, so the first text is set by hand.
    showStatus();
}

void TrafficMonitor::buildWindow()
{
    Command_Pause = new QPushButton(tr("暂停"), this);
    Command_Clear = new QPushButton(tr("清除"), this);
    Command_Save = new QPushButton(tr("另存为…"), this);
    Label_State = new QLabel(this);
    List_Frames = new QTableView(this);
    Command_Pause->setObjectName(QStringLiteral("Command_Pause"));
    Command_Clear->setObjectName(QStringLiteral("Command_Clear"));
    Command_Save->setObjectName(QStringLiteral("Command_Save"));
    Label_State->setObjectName(QStringLiteral("Label_State"));
    List_Frames->setObjectName(QStringLiteral("List_Frames"));

    // The model comes before the column widths below: the header has no sections to resize until
    // it knows the model's columns.
    List_Frames->setModel(model_);
    List_Frames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List_Frames->setSelectionBehavior(QAbstractItemView::SelectRows);
    List_Frames->setWordWrap(false);
    List_Frames->setAlternatingRowColors(true);
    List_Frames->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    List_Frames->verticalHeader()->hide();
    // Rows of one fixed height: the view never measures ten thousand of them.
    List_Frames->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    List_Frames->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView *columns = List_Frames->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // ColumnWidths covers five of the six columns; the summary, being last, stretches over what
    // remains.
    columns->setStretchLastSection(true);
    for (int column = 0; column < int(ColumnWidths.size()); ++column)
        columns->resizeSection(column, ColumnWidths.at(size_t(column)));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command_Pause);
    buttons->addWidget(Command_Clear);
    buttons->addWidget(Command_Save);
    buttons->addSpacing(12);
    buttons->addWidget(Label_State, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(List_Frames, 1);
    resize(1040, 480);

    connect(Command_Pause, &QPushButton::clicked, this, &TrafficMonitor::pauseOrResume);
    connect(Command_Clear, &QPushButton::clicked, this, &TrafficMonitor::clearFrames);
    connect(Command_Save, &QPushButton::clicked, this, &TrafficMonitor::saveFrames);
}

// Showing can happen more than once without a close between, for instance after the window was
// minimised; listen() ignores the repeats.
void TrafficMonitor::showEvent(QShowEvent *event)
{
    listen(true);
    QWidget::showEvent(event);
}

void TrafficMonitor::closeEvent(QCloseEvent *event)
{
    // Listening stops first, then the frames still queued become rows, so the table ends with the
    // last frame heard. The rows are kept for the next time the window is shown.
    listen(false);
    model_->showIncoming();
    QWidget::closeEvent(event);
}

void TrafficMonitor::listen(bool on)
{
    // The connection handle doubles as the on/off state. A second connection would add each frame
    // twice.
    if (on == bool(tap_))
        return;
    // Connecting raises the tap's listening flag through connectNotify(). After the disconnect
    // below, the flag falls only when the next frame finds nobody connected.
    if (on)
        tap_ = connect(&TrafficTap::instance(), &TrafficTap::frame, model_, &TrafficModel::add);
    else
        disconnect(tap_);
}

void TrafficMonitor::pauseOrResume()
{
    model_->setPaused(!model_->paused());
    // Read back after the switch: the button names what the next click will do.
    Command_Pause->setText(model_->paused() ? tr("继续") : tr("暂停"));
}

void TrafficMonitor::clearFrames()
{
    model_->clear();
}

void TrafficMonitor::saveFrames()
{
    const QString name = tr("通讯监视-%1.txt").arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"));
    auto *dialog = new QFileDialog(this, Command_Save->text(), QDir::home().filePath(name), tr("文本文件 (*.txt)"));
    // open() returns at once, so the dialog outlives this method and has to delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    // A cancelled dialog sends no fileSelected, and nothing is written.
    connect(dialog, &QFileDialog::fileSelected, this, &TrafficMonitor::saveTo);
    // Modal to the monitor alone, so that a panel polling meanwhile stays usable.
    dialog->open();
}

bool TrafficMonitor::saveTo(const QString &fileName)
{
    // The rows are those in the model once the name is chosen, including what arrived while the
    // dialog was open. Frames still waiting for the ShowTimer are not rows yet and are left out.
    // The Text flag writes line ends in the platform's way.
    const std::optional<QString> failure = WholeFile::save(
        fileName, [this](QIODevice &file) { return writeTableText(file, *model_); }, QIODevice::WriteOnly | QIODevice::Text);
    // The optional holds the reason for a failure, so an empty one means success; the return value
    // turns this around.
    if (failure)
        prompt_.error(this, tr("无法保存到 %1：%2").arg(TypedText::path(fileName), *failure));
    return !failure;
}

void TrafficMonitor::showStatus()
{
    // Paused, the label counts what is being missed; otherwise it gives the rows held and the
    // capacity, beyond which the oldest go.
    if (model_->paused())
        Label_State->setText(tr("已暂停，未显示 %1 帧").arg(model_->missed()));
    else
        Label_State->setText(tr("共 %1 帧（保留最近 %2 帧）").arg(model_->rowCount()).arg(model_->capacity()));
}
