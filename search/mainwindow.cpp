// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/mainwindow.h"

#include "kit/entrymenu.h"
#include "kit/porttips.h"
#include "kit/windowentries.h"
#include "line/linemodule.h"
#include "lineview/linefiles.h"
#include "lineview/lineview.h"
#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/netline.h"
#include "link/networklines.h"
#include "link/portfactory.h"
#include "link/portmap.h"
#include "kit/controltable.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "kit/prompt.h"
#include "search/aboutwindow.h"
#include "search/identification.h"
#include "search/networkportdialog.h"
#include "search/paneltable.h"
#include "search/programinfowindow.h"
#include "search/resultsgrid.h"
#include "search/searchrun.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <vector>

namespace {

// Runs the search window: it opens a port, sweeps it for modules, lists those that answer and
// hands the line to a panel or a line view. The search run holds the port and reports through
// signals, which the window turns into texts, list rows and button states. The modules in found_
// are what the grid, the menus and the line view work from. The line has one user at a time, so
// the port is closed before a panel or view opens, and applyPortSettings() opens it again.
const QString Modbus = QStringLiteral("Modbus");
const QString Ztor = QStringLiteral("zTOR");

// The captions that change with the window's state, in the language shown.
QString stopCaption()
{
    return MainWindow::tr("停    止");
}

QString nothingFound()
{
    return MainWindow::tr("未搜索到设备！");
}

// The place in this list gives the port number: takePortChoice() makes index 0, COM1, port 1. The
// names must therefore stay in order and without gaps.
QStringList portNames()
{
    QStringList names;
    for (int n = 1; n <= 9; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}

// A control's place is relative to the frame named in its row, or to the form when none is named.
// buildWindow() looks the widgets up by the names given here, so a name changed here has to change
// there too.
std::vector<ControlSpec> controlTable()
{
    using C = ControlSpec;
    const QString port = QStringLiteral("Frame3");
    const QString search = QStringLiteral("Frame1");
    return {
        {C::Frame, port, MainWindow::tr("  串口配置  "), {16, 8, 289, 97}},
        {C::Label, QStringLiteral("Label1"), MainWindow::tr("串口号"), {16, 24, 49, 17}, port},
        {C::ComboBox, QStringLiteral("Combo_Comm"), QStringLiteral("COM1"), {72, 24, 81, 21}, port, portNames()},
        {C::Label, QStringLiteral("Label2"), MainWindow::tr("波特率"), {16, 56, 49, 25}, port},
        {C::ComboBox, QStringLiteral("Combo_Baud"), QStringLiteral("9600"), {72, 56, 81, 21}, port,
         BaudCode::eightRates()},
        {C::ComboBox, QStringLiteral("Combo_Protocol"), Modbus, {176, 24, 81, 21}, port, {Modbus}},
        {C::Button, QStringLiteral("Command_Open"), MainWindow::tr("打    开"), {176, 56, 81, 25}, port},
        {C::Frame, search, MainWindow::tr(" 搜索状态 "), {360, 8, 289, 97}},
        {C::Label, QStringLiteral("Label3"), MainWindow::tr("地    址"), {16, 24, 49, 17}, search},
        {C::TextBox, QStringLiteral("Text_Addr"), QString(), {72, 24, 81, 21}, search},
        {C::Label, QStringLiteral("Label4"), MainWindow::tr("波特率"), {16, 56, 41, 25}, search},
        {C::TextBox, QStringLiteral("Text_Baud"), QString(), {72, 56, 81, 21}, search},
        {C::Button, QStringLiteral("Command_Type"), MainWindow::tr("搜    索"), {184, 24, 81, 24}, search},
        {C::Button, QStringLiteral("Command_Stop"), stopCaption(), {184, 56, 81, 25}, search},
        {C::Button, QStringLiteral("Command_Test"), MainWindow::tr(">>测    试<<"), {368, 392, 81, 25}},
        {C::Button, QStringLiteral("Command_About"), MainWindow::tr("使用说明"), {464, 392, 81, 25}},
        {C::Button, QStringLiteral("Command_Exit"), MainWindow::tr("退    出"), {560, 392, 81, 25}},
    };
}

} // namespace

// The order of the steps matters. The form must exist before buildWindow() fills it, and
// buildMenus() needs the grid that buildWindow() makes. load() comes last because it sets the
// state of controls and menu entries made by the steps before it.
MainWindow::MainWindow(const PortFactory &ports, Prompt &prompt, QWidget *parent)
    : QWidget(parent)
    , ports_(ports)
    , prompt_(prompt)
    , run_(new SearchRun(ports.create(), SearchSweep(), this))
{
    setWindowTitle(tr("QLIX-2800R测试配置软件 V6.0(Tarnwick)"));
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Form"));
    buildWindow();
    WindowEntries::attach(*this);
    port().setHolder(tr("主窗口"));
    // The address of the entry is kept because the tools menu shows this same action: enabling or
    // disabling it once counts wherever it is offered.
    quickSearch_ = &WindowEntries::addTo(*this, {tr("快速搜索"), {}, [this] { startSearch(SearchPace::quick()); }});
    lineViewEntry_ = &WindowEntries::addTo(*this, {QString(LineView::Title), Qt::Key_F9, [this] { openLineView(); }});
    buildMenus();
    // The form below the menu bar keeps its size, and every control its place in it.
    const int barHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, FormSize.width(), barHeight);
    client_->setGeometry(QRect(QPoint(0, barHeight), FormSize));
    // The window grows by the height of the bar, so the form keeps its full size: a bar 22 high
    // puts the form at y = 22 and makes the window 22 higher than the form.
    resize(FormSize.width(), FormSize.height() + barHeight);
    load();
}

MainWindow::~MainWindow()
{
    // The view goes first, without giving the line back to a window that is going.
    if (lineView_) {
        // A lineReleased sent while the view is being deleted would otherwise run holdLine(false),
        // which can open the port again in a window that is coming down.
        lineView_->disconnect(this);
        delete lineView_.data();
    }
    run_->closePort();
}

void MainWindow::buildMenus()
{
    QMenu *file = fileMenu_ = menuBar_->addMenu(tr("文件"));
    QAction *exportResults = file->addAction(tr("导出结果…"), resultsGrid_, &ResultsGrid::exportResults);
    exportResults->setObjectName(QStringLiteral("menuExportResults"));
    // On and off with the grid's own export: nothing to export while nothing is listed.
    QAction *gridExport = resultsGrid_->exportAction();
    // The changed signal tells only of later changes, so the state at the start is copied once by
    // hand.
    exportResults->setEnabled(gridExport->isEnabled());
    connect(gridExport, &QAction::changed, exportResults, [exportResults, gridExport] {
        exportResults->setEnabled(gridExport->isEnabled());
    });
    saveLineEntry_ = file->addAction(LineFiles::saveEntry(), Qt::CTRL | Qt::Key_S, this, &MainWindow::saveLine);
    file->addAction(LineFiles::openEntry(), Qt::CTRL | Qt::Key_O, this, &MainWindow::openLine);
    file->addAction(tr("退出"), this, &MainWindow::exitTool)->setObjectName(QStringLiteral("menuExit"));

    // The tool's own entries with their keys, as the background menu offers them.
    auto *tools = new EntryMenu(tr("工具"), menuBar_);
    tools->setObjectName(QStringLiteral("menuTools"));
    menuBar_->addMenu(tools);
    // The menu is filled afresh each time it opens, with the tool actions as they are at that
    // moment. Without clear() the entries would pile up; it deletes only actions the menu itself
    // owns, so the shared ones survive.
    connect(tools, &QMenu::aboutToShow, this, [this, tools] {
        tools->clear();
        tools->addAction(quickSearch_);
        tools->addAction(lineViewEntry_);
        tools->addActions(WindowEntries::toolActions());
    });

    QMenu *help = menuBar_->addMenu(tr("帮助"));
    help->addAction(tr("使用说明"), this, &MainWindow::showInstructions)->setObjectName(QStringLiteral("menuInstructions"));
    help->addAction(tr("关于"), this, [this] { (new ProgramInfoWindow(windowTitle(), this))->open(); })
        ->setObjectName(QStringLiteral("menuAbout"));
}

// Only the address of lines is kept, so the object must live as long as this window may use it.
// Until this has been called the menu has no entry for network ports, and showOpenedLine() gives
// no number to a network line.
void MainWindow::offerNetworkPorts(NetworkLines &lines)
{
    networkLines_ = &lines;
    auto *entry = new QAction(tr("网络端口…"), fileMenu_);
    entry->setObjectName(QStringLiteral("menuNetworkPort"));
    connect(entry, &QAction::triggered, this, &MainWindow::addNetworkPort);
    // Inserting before the first action puts the entry at the top. For an empty menu value(0) is
    // null, and insertAction() then appends.
    fileMenu_->insertAction(fileMenu_->actions().value(0), entry);
}

void MainWindow::addNetworkPort()
{
    const int free = networkLines_->firstFree();
    // When no number is free, the dialog starts with the number now chosen.
    auto *dialog = new NetworkPortDialog(ports_.portDescriptions(), free > 0 ? free : portNumber_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        networkLines_->add(dialog->portNumber(), dialog->url());
        // The list begins with COM1, so port 3 is index 2. An index set by code does not emit
        // activated, which is why takePortChoice() is called by hand below.
        Combo_Comm->setCurrentIndex(dialog->portNumber() - 1);
        PortTips::describeAgain(*Combo_Comm);
        takePortChoice();
        // An open port that stands idle moves to the line now; a search under way keeps its
        // line until it opens the port again.
        if (portChosen_ && run_->state() == SearchRun::State::Idle)
            applyPortSettings();
    });
    dialog->open();
}

const SearchSweep &MainWindow::sweep() const
{
    return run_->sweep();
}

CommPort &MainWindow::port() const
{
    return run_->port();
}

void MainWindow::buildWindow()
{
    buildControls(*client_, controlTable());
    ProgressBar = new QProgressBar(client_);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(16, 120, 633, 25);
    resultsGrid_ = new ResultsGrid(client_);
    resultsGrid_->setObjectName(QStringLiteral("MSFlexGrid"));
    resultsGrid_->setGeometry(16, 152, 632, 225);
    lineNote_ = new QLabel(client_);
    lineNote_->setObjectName(QStringLiteral("lineNote"));
    lineNote_->setGeometry(16, 392, 337, 25);
    lineNote_->setWordWrap(true);

    Combo_Comm = &control<QComboBox>(*this, QStringLiteral("Combo_Comm"));
    PortTips::attach(*Combo_Comm, ports_);
    Combo_Baud = &control<QComboBox>(*this, QStringLiteral("Combo_Baud"));
    Combo_Protocol = &control<QComboBox>(*this, QStringLiteral("Combo_Protocol"));
    Command_Open = &control<QPushButton>(*this, QStringLiteral("Command_Open"));
    Text_Addr = &control<QLineEdit>(*this, QStringLiteral("Text_Addr"));
    Text_Baud = &control<QLineEdit>(*this, QStringLiteral("Text_Baud"));
    Command_Type = &control<QPushButton>(*this, QStringLiteral("Command_Type"));
    Command_Stop = &control<QPushButton>(*this, QStringLiteral("Command_Stop"));
    Command_Test = &control<QPushButton>(*this, QStringLiteral("Command_Test"));
    Command_About = &control<QPushButton>(*this, QStringLiteral("Command_About"));
    Command_Exit = &control<QPushButton>(*this, QStringLiteral("Command_Exit"));

    // A port or rate typed in is used as it stands, never added to the lists.
    for (QComboBox *combo : {Combo_Comm, Combo_Baud, Combo_Protocol})
        combo->setInsertPolicy(QComboBox::NoInsert);
    ProgressBar->setTextVisible(false);

    connect(Combo_Comm, &QComboBox::activated, this, &MainWindow::takePortChoice);
    connect(Command_Open, &QPushButton::clicked, this, &MainWindow::openOrClose);
    connect(Command_Type, &QPushButton::clicked, this, &MainWindow::searchFromTheStart);
    connect(Command_Stop, &QPushButton::clicked, this, &MainWindow::pauseOrContinue);
    connect(Command_Test, &QPushButton::clicked, this, &MainWindow::openPickedPanel);
    connect(Command_About, &QPushButton::clicked, this, &MainWindow::showInstructions);
    connect(Command_Exit, &QPushButton::clicked, this, &MainWindow::exitTool);
    connect(resultsGrid_, &ResultsGrid::rowClicked, this, &MainWindow::pickRow);
    // As picking the row and pressing the test button, which is off while a search runs or
    // no port is open.
    connect(resultsGrid_, &ResultsGrid::rowActivated, this, [this](int row) {
        // The row is picked first because openPickedPanel() goes by picked_ and knows nothing of
        // rows.
        pickRow(row);
        if (Command_Test->isEnabled())
            openPickedPanel();
    });
    connect(resultsGrid_, &ResultsGrid::exportFailed, this, [this](const QString &message) { prompt_.error(this, message); });
    // The grid is given a function and not a list, so each call returns the modules listed at that
    // moment.
    resultsGrid_->setResults([this] { return found_; });

    // The protocol box is read at every query and every answer.
    run_->setQueryChoice([this] {
        const QString protocol = Combo_Protocol->currentText();
        if (protocol == Modbus)
            return SearchRun::Query::Modbus;
        // The names are compared whole, case included; a text that is neither of the two gives
        // None.
        return protocol == Ztor ? SearchRun::Query::Ztor : SearchRun::Query::None;
    });
    connect(run_, &SearchRun::passStarted, this, [this](int, int baud) { Text_Baud->setText(QString::number(baud)); });
    connect(run_, &SearchRun::asking, this, [this](quint8 address) { Text_Addr->setText(QString::number(address)); });
    connect(run_, &SearchRun::queried, this, [this] { ProgressBar->setValue(run_->sweep().SweepProgress()); });
    connect(run_, &SearchRun::moduleFound, this, &MainWindow::listModule);
    connect(run_, &SearchRun::paused, this, &MainWindow::showPaused);
    connect(run_, &SearchRun::finished, this, &MainWindow::endSearch);
    connect(run_, &SearchRun::failed, this, &MainWindow::portFailed);
    // Qt calls slots in the order they were connected. listModule() and endSearch() are connected
    // above, so found_ and the run's port are already up to date when the entries are set.
    connect(run_, &SearchRun::moduleFound, this, &MainWindow::updateLineEntries);
    for (auto changed : {&SearchRun::paused, &SearchRun::finished})
        connect(run_, changed, this, &MainWindow::updateLineEntries);
}

// Puts the window in the state it has before a port is chosen: searching, testing and stopping are
// off and the list is empty. The searches are turned on by applyPortSettings(), the stop button by
// startSearch().
void MainWindow::load()
{
    showPortChosen(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Command_Type, Command_Test, Text_Addr, Text_Baud, Command_Stop})
        w->setEnabled(false);
    quickSearch_->setEnabled(false);
    ProgressBar->setVisible(true);
    ProgressBar->setRange(0, 255);
    ProgressBar->setValue(0);
    run_->stop();
    Text_Addr->clear();
    Text_Baud->clear();
    // Agrees with the COM1 that the port box starts with.
    portNumber_ = 1;
    clearResults();

    // Centred on the screen when first shown.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// The grid and found_ are emptied together because grid row n stands for found_[n - 1]; emptying
// only one would make a click pick something other than what is shown. The menu entries depend on
// found_ and so are updated last.
void MainWindow::clearResults()
{
    resultsGrid_->clearResults();
    found_.clear();
    nothingFoundShown_ = false;
    updateLineEntries();
}

QString MainWindow::chosenPort() const
{
    return Combo_Comm->currentText();
}

QString MainWindow::chosenRate() const
{
    return Combo_Baud->currentText();
}

// A text that is none of COM1 to COM9 leaves the last number in force. COM3 is found at index 2
// and gives 3.
void MainWindow::takePortChoice()
{
    if (const qsizetype index = portNames().indexOf(Combo_Comm->currentText()); index >= 0)
        portNumber_ = quint8(index + 1);
}

// Closes the port, sets it up and opens it last, so that it opens with the new number and rate.
// This serves the open button, the start and end of a search, and the return of the line from a
// view. It does not set portChosen_, which is up to the caller.
void MainWindow::applyPortSettings()
{
    takePortChoice();
    run_->closePort();
    CommPort &port = run_->port();
    port.setCommPort(portNumber_);
    selection_.port = portNumber_;

    // A rate that is not listed leaves the port's own.
    const QString rate = Combo_Baud->currentText();
    const bool listed = BaudCode::eightRates().contains(rate);
    port.setUpLine(listed ? rate.toInt() : port.baudRate());
    // An unlisted rate also leaves chosenRateIndex_ as it was, and startSearch() hands that index
    // to the run.
    if (listed) {
        Text_Baud->setText(rate);
        chosenRateIndex_ = SearchSweep::rateIndex(rate.toInt());
        run_->standBy(rate.toInt());
    }

    ProgressBar->setValue(ProgressBar->minimum());
    // Turned on before the port is opened, so that portFailed(), which turns the searches off
    // again, has the last word when opening fails.
    setSearchable(true);
    // On a line whose server fixes the rate, that only this rate is searched.
    lineNote_->setText(run_->lineNote());

    port.setInBufferCount(0);
    port.openIfClosed();
}

// The first press chooses and opens the port, the next gives it up. Giving it up stops the run
// before its port is closed, and also drops the list, since the modules were found on that port.
void MainWindow::openOrClose()
{
    if (!portChosen_) {
        // Marked as chosen before the port is opened: a failure sets this back to false, and
        // marking it afterwards would undo that.
        showPortChosen(true);
        applyPortSettings();
        return;
    }
    run_->stop();
    run_->closePort();
    Text_Baud->clear();
    Text_Addr->clear();
    Command_Stop->setText(stopCaption());
    showPortChosen(false);
    setSearchable(false);
    Command_Test->setEnabled(false);
    Command_Stop->setEnabled(false);
    lineNote_->clear();
    clearResults();
}

// "打    开" chooses the port and rate, "关    闭" gives them up; the caption shows which
// comes next, in the language shown, so the state is kept apart from it.
void MainWindow::showPortChosen(bool chosen)
{
    portChosen_ = chosen;
    Command_Open->setText(chosen ? tr("关    闭") : tr("打    开"));
}

void MainWindow::searchFromTheStart()
{
    startSearch(SearchPace());
}

// The quick search, offered beside the search, is one at the quick pace; both are possible
// while the port is open.
void MainWindow::setSearchable(bool searchable)
{
    Command_Type->setEnabled(searchable);
    quickSearch_->setEnabled(searchable);
}

void MainWindow::startSearch(const SearchPace &pace)
{
    Command_Stop->setText(stopCaption());
    Command_Test->setEnabled(false);
    ProgressBar->setVisible(true);
    ProgressBar->setEnabled(true);
    Command_Stop->setEnabled(true);
    clearResults();
    // The new search begins once its port is open; a port that fails to open is a failure
    // from idle, reported and the controls reset.
    run_->stop();
    run_->setPace(pace);
    applyPortSettings();
    // The opening can have failed, and then no search starts; the list has been cleared already.
    if (run_->port().portOpen())
        run_->start(chosenRateIndex_);
    // No signal connected to updateLineEntries() marks the beginning of a search, so it is called
    // here, and likewise after resume().
    updateLineEntries();
}

// One button does both, told apart by the run's state and not by its translated caption. Pausing
// only asks the run; the caption and the test button change in showPaused() when the run reports
// it. Continuing changes them here.
void MainWindow::pauseOrContinue()
{
    if (run_->state() != SearchRun::State::Paused) {
        run_->pause();
        return;
    }
    Command_Stop->setText(stopCaption());
    Command_Test->setEnabled(false);
    run_->resume();
    updateLineEntries();
}

void MainWindow::showPaused()
{
    Command_Stop->setText(tr("继    续"));
    Command_Stop->setEnabled(true);
    // A module already listed can be tested during a pause; openPickedPanel() closes the run's
    // port for it.
    Command_Test->setEnabled(true);
}

void MainWindow::onTick()
{
    run_->tick();
}

void MainWindow::endSearch()
{
    if (found_.isEmpty()) {
        resultsGrid_->setText(1, 1, nothingFound());
        // The message stands in row 1 although found_ is empty. The flag lets rowTexts() return
        // the same row, while pickRow() still picks nothing there.
        nothingFoundShown_ = true;
    }
    Command_Test->setEnabled(true);
    Command_Stop->setEnabled(false);
    ProgressBar->setValue(ProgressBar->minimum());
    // The passes of a search have rates of their own, so the port is set up again with the number
    // and rate chosen in the boxes.
    applyPortSettings();
}

// The row is the size of the list after appending, so the first module goes to row 1, below the
// header in row 0. showOpenedLine() lists the modules of a file the same way.
void MainWindow::listModule(const FoundModule &module)
{
    found_ << module;
    const int row = int(found_.size());
    resultsGrid_->listRow(row, ResultTable::row(row, module));
}

// Row 0 is the header and rows 1 to found_.size() are modules: with three listed, row 3 reads
// found_.at(2) and row 4 gives an empty list.
QStringList MainWindow::rowTexts(int row) const
{
    if (row == 0)
        return ResultTable::header();
    if (row >= 1 && row <= found_.size())
        return ResultTable::row(row, found_.at(row - 1));
    if (row == 1 && nothingFoundShown_)
        return {QString(), nothingFound(), QString(), QString()};
    return {};
}

void MainWindow::pickRow(int row)
{
    // A click picks a module, not the row's texts; a row that lists none picks none.
    picked_.reset();
    if (row < 1 || row > found_.size())
        return;
    // This is a copy, so the pick does not depend on found_ staying as it is. Whether a module is
    // picked is told by picked_ alone; selection_ keeps its last address and rate when a row picks
    // none.
    picked_ = found_.at(row - 1);
    selection_.address = picked_->address;
    selection_.baud = picked_->baud;
    // How late the module started answering, so that its panel waits for it.
    selection_.latency = picked_->latency;
}

// The run's port is closed first so that the panel can open the same line. The selection passed on
// has its port from applyPortSettings() and its address, rate and latency from pickRow(). A code
// for which the table creates no panel opens nothing.
void MainWindow::openPickedPanel()
{
    run_->closePort();
    const PanelContext context{selection_, ports_, prompt_, this, panelStatusShown_};
    if (!picked_)
        return;
    if (PanelBase *panel = PanelTable::create(picked_->code, context)) {
        panel_ = panel;
        panel->open();
    }
}

PanelBase *MainWindow::openPanel() const
{
    return panel_;
}

void MainWindow::showInstructions()
{
    (new AboutWindow(this))->open();
}

void MainWindow::exitTool()
{
    close();
}

// Closing this window ends the program even while other windows are open, because quit() leaves
// the event loop. The exit button and menu entry come here too, through close(), so the run is
// stopped and its port closed on each of these ways out.
void MainWindow::closeEvent(QCloseEvent *event)
{
    run_->stop();
    run_->closePort();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::portFailed(const QString &message)
{
    // A search under way has been paused; from idle the port is closed.
    if (run_->state() == SearchRun::State::Idle) {
        showPortChosen(false);
        setSearchable(false);
        Command_Stop->setText(stopCaption());
        Command_Stop->setEnabled(false);
    }
    // Shown after the controls have been reset, so they already match the closed port while the
    // message is up.
    prompt_.error(this, message);
}

LineView *MainWindow::lineView() const
{
    return lineView_;
}

void MainWindow::updateLineEntries()
{
    // Over the modules listed, once the search has ended or paused.
    const bool listed = !found_.isEmpty() && run_->state() != SearchRun::State::Searching;
    lineViewEntry_->setEnabled(listed && !lineView_);
    // An open view turns its own entry off but keeps saving possible, since saveLine() then writes
    // that view's description, whatever the list holds.
    saveLineEntry_->setEnabled(listed || lineView_);
}

void MainWindow::openLineView()
{
    if (!lineViewEntry_->isEnabled())
        return;
    showLine(listedLine());
}

// Descriptions are indexed from 0, so port 3 is value(2); a number beyond the list gives an empty
// text there, and the number itself is then used.
LineDescription MainWindow::listedLine()
{
    takePortChoice();
    // A network line is kept as its URL: its number stands for it in this run only.
    const QString device = ports_.portDescriptions().value(portNumber_ - 1);
    LineDescription line{NetLine::isUrl(device) ? device : QString::number(portNumber_), {}};
    for (const FoundModule &module : std::as_const(found_)) {
        // A module that LineModule::of() gives nothing for is left out, so the line can hold fewer
        // modules than the grid lists.
        if (const std::optional<LineModule> listed = LineModule::of(module))
            line.modules << *listed;
    }
    return line;
}

void MainWindow::showLine(const LineDescription &line)
{
    // The view takes the line as a panel does: a paused search ends here.
    run_->stop();
    run_->closePort();
    Command_Stop->setText(stopCaption());
    Command_Stop->setEnabled(false);
    const LineViewContext context{ports_, prompt_, portNumber_, &PanelTable::create, panelStatusShown_, &ReadingClock::now,
                                  run_->port().baudRate()};
    auto *view = new LineView(context, line, this);
    // Set before holdLine(), whose updateLineEntries() reads it to turn the view's entry off.
    lineView_ = view;
    holdLine(true);
    // A view closed for another keeps the line held for that one.
    connect(view, &LineView::lineReleased, this, [this, view] {
        if (lineView_ != view)
            return;
        // Cleared before the line is given back, so that updateLineEntries() can offer the view
        // again.
        lineView_ = nullptr;
        holdLine(false);
    });
    connect(view, &LineView::lineOpenAsked, this, &MainWindow::openLine);
    view->show();
}

// Disabling a frame disables the controls inside it without changing their own settings, which
// apply again afterwards. The test button and the quick search lie outside both frames and are set
// separately.
void MainWindow::holdLine(bool held)
{
    for (const char *frame : {"Frame3", "Frame1"})
        control<QWidget>(*client_, QString::fromLatin1(frame)).setEnabled(!held);
    Command_Test->setEnabled(!held && !found_.isEmpty());
    quickSearch_->setEnabled(!held && portChosen_);
    updateLineEntries();
    // A line opened from a file can be shown with no port chosen, and closing its view must then
    // not open one.
    if (!held && portChosen_)
        applyPortSettings();
}

void MainWindow::saveLine()
{
    if (lineView_) {
        LineFiles::save(*this, prompt_, lineView_->description());
        return;
    }
    LineFiles::save(*this, prompt_, listedLine());
}

void MainWindow::openLine()
{
    // The file dialog belongs to the line view when that is the active window, otherwise to this
    // one.
    QWidget *asking = lineView_ && lineView_->isActiveWindow() ? static_cast<QWidget *>(lineView_) : this;
    if (const std::optional<LineDescription> line = LineFiles::open(*asking, prompt_))
        showOpenedLine(*line);
}

// The port is worked out before anything is replaced, so a network line that gets no number ends
// with a message and leaves the present view and list as they were.
void MainWindow::showOpenedLine(const LineDescription &line)
{
    // The port of the file: a number, a device one of the numbers stands for, or a network
    // line, which is given a number for the run as "网络端口…" gives it.
    bool number = false;
    int port = line.port.toInt(&number);
    // An unknown device has index -1, and adding 1 makes it 0, which counts as no port below;
    // index 2 becomes port 3. A number out of range, such as 0, is looked up as a name in the same
    // way.
    if (!number || port < 1 || port > PortFactory::PortNumbers)
        port = int(ports_.portDescriptions().indexOf(PortMap::displayName(line.port))) + 1;
    if (port < 1 && networkLines_ && NetLine::isUrl(line.port)) {
        const std::variant<int, QString> numbered = networkLines_->numberForLine(line.port);
        if (const QString *why = std::get_if<QString>(&numbered)) {
            prompt_.error(this, *why);
            return;
        }
        port = std::get<int>(numbered);
        PortTips::describeAgain(*Combo_Comm);
    }
    // If closing gives the line back, holdLine(false) may open the port; showLine() closes it
    // again before the new view is made.
    if (lineView_)
        lineView_->close();
    // With no port found for the file's line, the box is left alone and the view opens on the port
    // already chosen.
    if (port >= 1)
        Combo_Comm->setCurrentText(QStringLiteral("COM%1").arg(port));
    takePortChoice();
    // As a search would have listed them.
    run_->stop();
    clearResults();
    for (const LineModule &module : line.modules) {
        const ModuleFacts::ModelId *model = ModuleFacts::findModel(module.model.toInt());
        // A model number that is not known is listed by the text from the file; a text that is no
        // number gives code 0.
        listModule({module.model.toInt(), model ? model->gridText : module.model, module.address, module.baud,
                    module.latency});
    }
    // The view gets the line as read from the file, not one rebuilt from the list by listedLine(),
    // which can leave modules out.
    showLine(line);
}
