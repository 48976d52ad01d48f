// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineview/lineview.h"

#include "lineview/linefiles.h"
#include "lineview/linetable.h"

#include "kit/prompt.h"
#include "kit/windowentries.h"
#include "line/linecycle.h"
#include "line/portreopener.h"
#include "link/commport.h"
#include "link/portfactory.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "panels/frame/panelreadings.h"
#include "readings/modelreadings.h"
#include "trend/trendwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// The ages of the statuses move on about four times a second.
constexpr std::chrono::milliseconds RefreshPeriod = 250ms;

QString asFastAsPossible()
{
    return LineView::tr("尽快");
}

} // namespace

LineView::LineView(const LineViewContext &context, const LineDescription &line, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ports_(context.ports)
    , prompt_(context.prompt)
    , portNumber_(context.portNumber)
    , makePanel_(context.makePanel)
    , panelStatusShown_(context.panelStatusShown)
    , clock_(context.clock)
    , port_(line.port)
    , linePort_(context.ports.create())
    , table_(new LineTableModel(line.modules, context.clock, this))
    , timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("LineView"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString(Title));
    linePort_->setHolder(QString(Title));
    linePort_->setCommPort(portNumber_);
    // The server keeps its rate: the cycle polls at it, and only at it.
    if (linePort_->rateFixed())
        linePort_->setUpLine(context.lineBaud);
    // The modules as the table holds them: a 2412 with the range its panel starts with.
    cycle_ = new LineCycle(*linePort_, table_->modules(), this);
    connect(cycle_, &LineCycle::answered, this, &LineView::answered);
    connect(cycle_, &LineCycle::settingsRead, table_, &LineTableModel::settingsRead);
    connect(cycle_, &LineCycle::cycleDone, this, &LineView::cycleDone);
    connect(cycle_, &LineCycle::paused, this, &LineView::showPaused);
    connect(cycle_, &LineCycle::paused, this, &LineView::openWaitingPanel);
    connect(cycle_, &LineCycle::portFailed, this, &LineView::portFailed);
    // A port that fails is opened again as the logger opens it, and the cycle goes on.
    reopener_ = new PortReopener(*linePort_, this);
    connect(reopener_, &PortReopener::lost, this, &LineView::tellLater);
    connect(reopener_, &PortReopener::reopened, this, &LineView::portReopened);
    connect(reopener_, &PortReopener::back, this, &LineView::portBack);
    connect(cycle_, &LineCycle::unreachable, this, [this](const QList<int> &indexes, const QString &refusal) {
        for (const int index : indexes)
            table_->unreachable(index, linePort_->baudRate(), refusal);
    });
    connect(table_, &LineTableModel::settingChosen, this, &LineView::settingChosen);
    connect(table_, &LineTableModel::tickChanged, this, &LineView::tickChanged);

    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(RefreshPeriod);
    connect(timer_, &QTimer::timeout, this, &LineView::refresh);

    buildWindow(line.modules);
    buildMenus();
    start();
}

LineView::~LineView()
{
    // The pace box's text ends its editing as the window goes: nothing to take any longer.
    Combo_Pace->lineEdit()->disconnect(this);
    // The panel reads the selection, the cycle the port: both go first. The trend is the
    // view's readings: it goes with it.
    delete panel_.data();
    delete trend_.data();
    delete cycle_;
    delete reopener_;
    linePort_->closeIfOpen();
    emit lineReleased();
}

void LineView::buildWindow(const QList<LineModule> &modules)
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));

    auto *paceLabel = new QLabel(tr("周期 (ms)"), this);
    paceLabel->setObjectName(QStringLiteral("Label_Pace"));
    Combo_Pace = new QComboBox(this);
    Combo_Pace->setObjectName(QStringLiteral("Combo_Pace"));
    Combo_Pace->setEditable(true);
    // A typed period stays as typed, neither listed nor completed into another.
    Combo_Pace->setInsertPolicy(QComboBox::NoInsert);
    Combo_Pace->setCompleter(nullptr);
    Combo_Pace->addItem(asFastAsPossible());
    Combo_Pace->setMinimumContentsLength(8);
    paceLabel->setBuddy(Combo_Pace);
    connect(Combo_Pace, &QComboBox::activated, this, &LineView::takePace);
    connect(Combo_Pace->lineEdit(), &QLineEdit::editingFinished, this, &LineView::takePace);
    Command_Pause = new QPushButton(tr("暂停"), this);
    Command_Pause->setObjectName(QStringLiteral("Command_Pause"));
    connect(Command_Pause, &QPushButton::clicked, this, &LineView::pauseOrContinue);
    Label_Line = new QLabel(this);
    Label_Line->setObjectName(QStringLiteral("Label_Line"));

    Table_Line = new LineTable(*table_, this);
    Table_Line->setObjectName(QStringLiteral("Table_Line"));
    connect(Table_Line, &LineTable::moduleActivated, this, &LineView::openPanelOf);

    auto *pace = new QHBoxLayout;
    pace->addWidget(paceLabel);
    pace->addWidget(Combo_Pace);
    pace->addWidget(Command_Pause);
    pace->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addLayout(pace);
    layout->addWidget(Table_Line, 1);
    layout->addWidget(Label_Line);

    showPace();
    // As narrow as the texts at first; from there the columns only grow.
    Table_Line->resizeColumnsToContents();
    // As wide and as high as the whole table, within the screen.
    const int width = Table_Line->fullWidth() + layout->contentsMargins().left() + layout->contentsMargins().right();
    const int height = sizeHint().height() + Table_Line->rowHeight(0) * int(modules.size());
    QSize wanted(width, height);
    if (const QScreen *screen = this->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(wanted.expandedTo(sizeHint()));
}

void LineView::buildMenus()
{
    WindowEntries::attach(*this);
    QAction &open = WindowEntries::addTo(*this, {LineFiles::openEntry(), Qt::CTRL | Qt::Key_O, [this] { emit lineOpenAsked(); }});
    QAction &save = WindowEntries::addTo(*this, {LineFiles::saveEntry(), Qt::CTRL | Qt::Key_S, [this] { saveLine(); }});
    recordEntry_ = &WindowEntries::addTo(
        *this, {PanelReadings::tr(PanelReadings::RecordEntry), Qt::CTRL | Qt::Key_R, [this] { toggleRecording(); }});
    QAction &trend = WindowEntries::addTo(*this, {QString(TrendWindow::Title), Qt::Key_F11, [this] { openTrend(); }});
    QMenu *file = menuBar_->addMenu(tr("文件"));
    file->addAction(&open);
    file->addAction(&save);
    file->addAction(recordEntry_);
    file->addSeparator();
    file->addAction(tr("关闭"), this, &QWidget::close)->setObjectName(QStringLiteral("menuClose"));
    // The tool's own entries with their keys, as the background menu offers them.
    QMenu *tools = menuBar_->addMenu(tr("工具"));
    tools->setObjectName(QStringLiteral("menuTools"));
    connect(tools, &QMenu::aboutToShow, this, [tools, trend = &trend] {
        tools->clear();
        tools->addAction(trend);
        tools->addActions(WindowEntries::toolActions());
    });
}

void LineView::start()
{
    timer_->start();
    cycle_->start();
    if (!failed_)
        table_->started(stalePeriod());
    showLineStatus();
}

PanelBase *LineView::openPanel() const
{
    return panel_;
}

LineDescription LineView::description() const
{
    return {port_, table_->modules()};
}

std::chrono::milliseconds LineView::stalePeriod() const
{
    return std::max(cycle_->period(), cycle_->shortestPeriod());
}

void LineView::answered(int index, const PollRun::Answer &answer)
{
    table_->answered(index, answer);
    if (answer.purpose != PollRun::Purpose::Poll)
        return;
    feedTrend(index, answer);
    if (!answer.verdict.valid() || !answer.readings)
        return;
    // As a panel records: a reply read under a range not known keeps no row.
    const auto known = [](const ChannelReading &reading) { return !reading.shown.isEmpty(); };
    if (recorder_.recording() && std::any_of(answer.readings->begin(), answer.readings->end(), known))
        recorder_.add(clock_(), table_->module(index), *answer.readings);
}

void LineView::cycleDone()
{
    if (const std::optional<QString> failure = recorder_.flush()) {
        WindowEntries::retext(*recordEntry_, PanelReadings::tr(PanelReadings::RecordEntry));
        tellLater(*failure);
    }
}

void LineView::refresh()
{
    table_->refresh();
    Table_Line->fitColumns();
    showLineStatus();
}

void LineView::portFailed()
{
    // Said once by the reopener, however often the attempts fail.
    failed_ = true;
    table_->stopped();
    showPaused();
}

void LineView::portReopened()
{
    // A network line is back once a request has reached its server: the cycle sends it.
    if (failed_ && !panel_ && !pausedByUser_)
        cycle_->resume();
}

void LineView::portBack()
{
    if (!failed_)
        return;
    failed_ = false;
    table_->started(stalePeriod());
    showPaused();
}

void LineView::tellLater(const QString &message)
{
    QMetaObject::invokeMethod(this, [this, message] { prompt_.error(this, message); }, Qt::QueuedConnection);
}

void LineView::settingChosen(int row, const QStringList &settings)
{
    cycle_->setSettings(row, settings);
}

void LineView::takePace()
{
    const QString typed = Combo_Pace->currentText().trimmed();
    std::chrono::milliseconds period = LineCycle::BackToBack;
    if (typed != asFastAsPossible()) {
        bool number = false;
        period = std::chrono::milliseconds(typed.toInt(&number));
        if (!number || period <= 0ms) {
            showPace();
            prompt_.error(this, tr("周期“%1”无效：请输入毫秒数，或选“%2”").arg(typed, asFastAsPossible()));
            return;
        }
    }
    if (period == cycle_->period()) {
        showPace();
        return;
    }
    if (!cycle_->setPeriod(period)) {
        showPace();
        prompt_.error(this, tr("周期 %1 ms 短于线路允许的最短周期 %2 ms")
                                .arg(period.count())
                                .arg(cycle_->shortestPeriod().count()));
        return;
    }
    showPace();
    // A module turns red after three of the new periods without a reply.
    if (cycle_->running())
        table_->started(stalePeriod());
}

void LineView::showPace()
{
    const std::chrono::milliseconds period = cycle_->period();
    Combo_Pace->setCurrentText(period == LineCycle::BackToBack ? asFastAsPossible() : QString::number(period.count()));
    Combo_Pace->setToolTip(tr("“%1”，或一个周期的毫秒数，至少 %2 ms")
                               .arg(asFastAsPossible())
                               .arg(cycle_->shortestPeriod().count()));
}

void LineView::pauseOrContinue()
{
    // A pause waits for the answer on the line; until then there is nothing to continue.
    if (awaitingPause_)
        return;
    if (pausedByUser_) {
        pausedByUser_ = false;
        cycle_->resume();
        if (!failed_)
            table_->started(stalePeriod());
    } else {
        // Paused, a failed port is left as it is until continued.
        pausedByUser_ = true;
        awaitingPause_ = true;
        failed_ = false;
        reopener_->stop();
        cycle_->pause();
        table_->stopped();
    }
    showPaused();
}

void LineView::showPaused()
{
    if (cycle_->isPaused())
        awaitingPause_ = false;
    Command_Pause->setText(pausedByUser_ ? tr("继续") : tr("暂停"));
    showLineStatus();
}

void LineView::openPanelOf(int row)
{
    if (panel_ || !makePanel_ || row < 0 || row >= table_->rowCount())
        return;
    panelWaiting_ = row;
    // The panel takes the port once the cycle has let it go.
    if (cycle_->running()) {
        awaitingPause_ = true;
        cycle_->pause();
        table_->stopped();
        return;
    }
    if (!awaitingPause_)
        openWaitingPanel();
}

void LineView::openWaitingPanel()
{
    if (!panelWaiting_)
        return;
    const LineModule &module = table_->module(*std::exchange(panelWaiting_, std::nullopt));
    // The panel has the line now: a failed port is its to report, and tried again after it.
    failed_ = false;
    reopener_->stop();
    selection_ = {portNumber_, module.address, module.baud, module.latency};
    const PanelContext context{selection_, ports_, prompt_, this, panelStatusShown_, clock_};
    PanelBase *panel = makePanel_(module.model.toInt(), context);
    if (!panel) {
        panelClosed();
        return;
    }
    panel_ = panel;
    connect(panel, &PanelBase::panelClosed, this, &LineView::panelClosed);
    showLineStatus();
    panel->open();
}

void LineView::panelClosed()
{
    // The panel has closed its port and deletes itself: the cycle takes the line back,
    // unless it was paused, and another module's panel may open.
    panel_ = nullptr;
    if (!pausedByUser_ && !failed_) {
        cycle_->resume();
        if (!failed_)
            table_->started(stalePeriod());
    }
    showLineStatus();
}

void LineView::toggleRecording()
{
    if (recorder_.recording()) {
        // The rows of the cycle under way go in too.
        const std::optional<QString> failure = recorder_.flush();
        recorder_.stop();
        WindowEntries::retext(*recordEntry_, PanelReadings::tr(PanelReadings::RecordEntry));
        showLineStatus();
        if (failure)
            prompt_.error(this, *failure);
        return;
    }
    const QString path =
        prompt_.savePath(this, tr("记录整条线路"), suggestedRecording(), tr("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failure = recorder_.startFile(path)) {
        prompt_.error(this, *failure);
        return;
    }
    WindowEntries::retext(*recordEntry_, tr("%1：%2").arg(PanelReadings::tr(PanelReadings::StopRecordEntry),
                                                          QFileInfo(path).fileName()));
    showLineStatus();
}

QString LineView::suggestedRecording() const
{
    return LineFiles::suggested(QStringLiteral("QLIX-line-%1.csv").arg(clock_().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

TrendWindow *LineView::trend() const
{
    return trend_;
}

void LineView::openTrend()
{
    const QList<LineTableModel::Channel> ticked = table_->ticked();
    if (ticked.isEmpty()) {
        prompt_.error(this, tr("请先在通道的格子里勾选要看趋势的通道"));
        return;
    }
    if (!trend_) {
        // Not the view's child: a window of its own, which a panel's modality does not block.
        trend_ = new TrendWindow(QString(Title));
        trend_->setAttribute(Qt::WA_DeleteOnClose);
        trendIndexes_.clear();
        for (const LineTableModel::Channel &channel : ticked)
            addToTrend(channel);
        showLineStatus();
    }
    trend_->show();
    trend_->raise();
    trend_->activateWindow();
}

void LineView::tickChanged(const LineTableModel::Channel &channel, bool ticked)
{
    // A channel ticked while the trend is open joins it; one unticked stops there, its line
    // kept as far as it came.
    if (!trend_)
        return;
    if (ticked && !trendIndexes_.value(channel.row).contains(channel.channel))
        addToTrend(channel);
    else if (!ticked)
        trendIndexes_[channel.row].remove(channel.channel);
}

void LineView::addToTrend(const LineTableModel::Channel &channel)
{
    const LineModule &module = table_->module(channel.row);
    const ReadingChannel &modelChannel = module.readings()->channels.at(channel.channel);
    const ReadingChannel named{module.shownChannelNames().at(channel.channel), modelChannel.digital};
    trendIndexes_[channel.row][channel.channel] = trend_->addChannel(module.shownName(), named);
}

void LineView::feedTrend(int row, const PollRun::Answer &answer)
{
    if (!trend_)
        return;
    const QDateTime at = clock_();
    const QHash<int, qsizetype> &channels = trendIndexes_.value(row);
    for (auto channel = channels.cbegin(); channel != channels.cend(); ++channel) {
        if (answer.verdict.valid() && answer.readings && channel.key() < answer.readings->size())
            trend_->addReading(channel.value(), at, answer.readings->at(channel.key()));
        else
            trend_->addGap(channel.value(), at);
    }
}

void LineView::saveLine()
{
    LineFiles::save(*this, prompt_, description());
}

void LineView::showLineStatus()
{
    QString text;
    if (failed_)
        text = tr("端口故障，每 %1 秒重试").arg(PortReopener::RetryEvery.count());
    else if (panel_)
        text = tr("面板打开中，已暂停");
    else if (pausedByUser_)
        text = tr("已暂停");
    else
        text = tr("第 %1 轮 · 最短周期 %2 ms").arg(cycle_->cycles()).arg(cycle_->shortestPeriod().count());
    if (recorder_.recording())
        text = tr("● %1 · %2").arg(QFileInfo(recorder_.path()).fileName(), text);
    Label_Line->setText(text);
    if (trend_)
        trend_->showStatus(text, failed_);
    Label_Line->setToolTip(recorder_.recording() ? tr("正在记录到 %1").arg(recorder_.path()) : QString());
}

void LineView::closeEvent(QCloseEvent *event)
{
    timer_->stop();
    recorder_.stop();
    cycle_->stop();
    reopener_->stop();
    // A view opened next on the same port must find it closed, whatever the line still carries.
    linePort_->closeIfOpen();
    event->accept();
}
