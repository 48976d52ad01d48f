#include "search/mainwindow.h"

#include "kit/windowentries.h"
#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/logging.h"
#include "link/portfactory.h"
#include "panels/frame/controltable.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "panels/frame/prompt.h"
#include "search/aboutwindow.h"
#include "search/identification.h"
#include "search/paneltable.h"
#include "search/resultsgrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace {

const QString Caption = QStringLiteral("QLIX-2800R测试配置软件 V6.0(Tarnwick)");
const QString OpenCaption = QStringLiteral("打    开");
const QString CloseCaption = QStringLiteral("关    闭");
const QString StopCaption = QStringLiteral("停    止");
const QString ContinueCaption = QStringLiteral("继    续");
const QString NothingFound = QStringLiteral("未搜索到设备！");
const QString Modbus = QStringLiteral("Modbus");
const QString Ztor = QStringLiteral("zTOR");
const QString DeviceToolTip = QStringLiteral("对应设备：%1");


QStringList portNames()
{
    QStringList names;
    for (int n = 1; n <= 9; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}

std::vector<ControlSpec> controlTable()
{
    using C = ControlSpec;
    const QString port = QStringLiteral("Frame3");
    const QString search = QStringLiteral("Frame1");
    return {
        {C::Frame, port, QStringLiteral("  串口配置  "), {16, 8, 289, 97}},
        {C::Label, QStringLiteral("Label1"), QStringLiteral("串口号"), {16, 24, 49, 17}, port},
        {C::ComboBox, QStringLiteral("Combo_Comm"), QStringLiteral("COM1"), {72, 24, 81, 21}, port, portNames()},
        {C::Label, QStringLiteral("Label2"), QStringLiteral("波特率"), {16, 56, 49, 25}, port},
        {C::ComboBox, QStringLiteral("Combo_Baud"), QStringLiteral("9600"), {72, 56, 81, 21}, port,
         BaudCode::eightRates()},
        {C::ComboBox, QStringLiteral("Combo_Protocol"), Modbus, {176, 24, 81, 21}, port, {Modbus}},
        {C::Button, QStringLiteral("Command_Open"), OpenCaption, {176, 56, 81, 25}, port},
        {C::Frame, search, QStringLiteral(" 搜索状态 "), {360, 8, 289, 97}},
        {C::Label, QStringLiteral("Label3"), QStringLiteral("地    址"), {16, 24, 49, 17}, search},
        {C::TextBox, QStringLiteral("Text_Addr"), QString(), {72, 24, 81, 21}, search},
        {C::Label, QStringLiteral("Label4"), QStringLiteral("波特率"), {16, 56, 41, 25}, search},
        {C::TextBox, QStringLiteral("Text_Baud"), QString(), {72, 56, 81, 21}, search},
        {C::Button, QStringLiteral("Command_Type"), QStringLiteral("搜    索"), {184, 24, 81, 24}, search},
        {C::Button, QStringLiteral("Command_Stop"), StopCaption, {184, 56, 81, 25}, search},
        {C::Button, QStringLiteral("Command_Test"), QStringLiteral(">>测    试<<"), {368, 392, 81, 25}},
        {C::Button, QStringLiteral("Command_About"), QStringLiteral("使用说明"), {464, 392, 81, 25}},
        {C::Button, QStringLiteral("Command_Exit"), QStringLiteral("退    出"), {560, 392, 81, 25}},
    };
}

} // namespace

MainWindow::MainWindow(const PortFactory &ports, Prompt &prompt, QWidget *parent)
    : QWidget(parent)
    , ports_(ports)
    , prompt_(prompt)
    , MSComm(ports.create())
    , link_(*MSComm)
{
    setWindowTitle(Caption);
    resize(661, 431);
    buildWindow();
    connect(MSComm.get(), &CommPort::onComm, this, &MainWindow::MSComm_OnComm);
    connect(MSComm.get(), &CommPort::portFailed, this, &MainWindow::portFailed);
    connect(MSComm.get(), &CommPort::outputWritten, this, [this] { queryInPort_.reset(); });
    WindowEntries::attach(*this);
    port().setHolder(QStringLiteral("主窗口"));
    Form_Load();
}

MainWindow::~MainWindow()
{
    closePort();
}

void MainWindow::buildWindow()
{
    buildControls(*this, controlTable());
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(16, 120, 633, 25);
    MSFlexGrid = new ResultsGrid(this);
    MSFlexGrid->setObjectName(QStringLiteral("MSFlexGrid"));
    MSFlexGrid->setGeometry(16, 152, 632, 225);

    Combo_Comm = &control<QComboBox>(*this, QStringLiteral("Combo_Comm"));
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

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));

    connect(Combo_Comm, &QComboBox::activated, this, &MainWindow::Combo_Comm_Click);
    connect(Command_Open, &QPushButton::clicked, this, &MainWindow::Command_Open_Click);
    connect(Command_Type, &QPushButton::clicked, this, &MainWindow::Command_Type_Click);
    connect(Command_Stop, &QPushButton::clicked, this, &MainWindow::Command_Stop_Click);
    connect(Command_Test, &QPushButton::clicked, this, &MainWindow::Command_Test_Click);
    connect(Command_About, &QPushButton::clicked, this, &MainWindow::Command_About_Click);
    connect(Command_Exit, &QPushButton::clicked, this, &MainWindow::Command_Exit_Click);
    connect(MSFlexGrid, &ResultsGrid::rowClicked, this, &MainWindow::MSFlexGrid_Click);
    connect(MSFlexGrid, &ResultsGrid::exportFailed, this, [this](const QString &message) { prompt_.error(this, message); });
    connect(Timer, &QTimer::timeout, this, &MainWindow::Timer_Tick);
}

// One listing of the system's ports for all nine tool tips, made once the window is first
// on the screen: the listing takes about as long as the rest of the start-up.
void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (portsDescribed_)
        return;
    portsDescribed_ = true;
    QMetaObject::invokeMethod(this, &MainWindow::describePorts, Qt::QueuedConnection);
}

void MainWindow::describePorts()
{
    const QStringList descriptions = ports_.portDescriptions();
    for (int i = 0; i < Combo_Comm->count(); ++i)
        Combo_Comm->setItemData(i, DeviceToolTip.arg(descriptions.value(i)), Qt::ToolTipRole);
}

void MainWindow::Form_Load()
{
    Command_Open->setText(OpenCaption);
    for (QWidget *w : std::initializer_list<QWidget *>{Command_Type, Command_Test, Text_Addr, Text_Baud, Command_Stop})
        w->setEnabled(false);
    ProgressBar->setVisible(true);
    ProgressBar->setRange(0, 255);
    ProgressBar->setValue(0);
    Timer->stop();
    Text_Addr->clear();
    Text_Baud->clear();
    sweep_ = SearchSweep();
    RowCount = 0;
    PortNumber_ = 1;
    FoundFlag = 0;
    ResetResultsGrid();

    // Centred on the screen when first shown.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::ResetResultsGrid()
{
    MSFlexGrid->clearResults();
    RowCount = 0;
}

QString MainWindow::chosenPort() const
{
    return Combo_Comm->currentText();
}

QString MainWindow::chosenRate() const
{
    return Combo_Baud->currentText();
}

void MainWindow::Combo_Comm_Click()
{
    if (const qsizetype index = portNames().indexOf(Combo_Comm->currentText()); index >= 0)
        PortNumber_ = quint8(index + 1);
}

void MainWindow::ApplyPortSettings()
{
    Combo_Comm_Click();
    closePort();
    MSComm->setCommPort(PortNumber_);
    selection_.SelectComm = QString::number(PortNumber_);

    const QString rate = Combo_Baud->currentText();
    if (BaudCode::eightRates().contains(rate)) {
        Text_Baud->setText(rate);
        MSComm->setSettings(BaudCode::settingsText(rate));
        ChosenRateCode_ = SearchSweep::rateCode(rate.toInt());
        Timer->stop();
        Timer->setInterval(SearchSweep::period(rate.toInt()));
    }

    ProgressBar->setValue(ProgressBar->minimum());
    Command_Type->setEnabled(true);

    MSComm->setInputMode(1);
    MSComm->setInBufferSize(CommPort::DefaultBufferSize);
    MSComm->setOutBufferSize(CommPort::DefaultBufferSize);
    MSComm->setInBufferCount(0);
    MSComm->openIfClosed();
}

void MainWindow::Command_Open_Click()
{
    if (Command_Open->text() == OpenCaption) {
        Command_Open->setText(CloseCaption);
        ApplyPortSettings();
        return;
    }
    searchState_ = SearchState::Idle;
    Timer->stop();
    closePort();
    Text_Baud->clear();
    Text_Addr->clear();
    Command_Stop->setText(StopCaption);
    Command_Open->setText(OpenCaption);
    Command_Type->setEnabled(false);
    Command_Test->setEnabled(false);
    Command_Stop->setEnabled(false);
    ResetResultsGrid();
}

void MainWindow::Command_Type_Click()
{
    Command_Stop->setText(StopCaption);
    Command_Test->setEnabled(false);
    ProgressBar->setVisible(true);
    ProgressBar->setEnabled(true);
    Command_Stop->setEnabled(true);
    sweep_.start();
    FoundFlag = 0;
    ResetResultsGrid();
    // The new search begins once its port is open; a port that fails to open is a failure
    // from idle, reported and the controls reset.
    searchState_ = SearchState::Idle;
    ApplyPortSettings();
    if (MSComm->portOpen())
        runSweep();
}

// The timer's period and Text_Baud follow the rate the port runs at, also when the text of
// Combo_Baud was never a rate and the port kept the one it had.
void MainWindow::runSweep()
{
    const int rate = MSComm->baudRate();
    Text_Baud->setText(QString::number(rate));
    Timer->start(SearchSweep::period(rate));
    qCDebug(lcSearch, "searching at %d baud from address %d, a query every %d ms", rate, sweep_.SweepAddress(),
            Timer->interval());
    searchState_ = SearchState::Searching;
}

void MainWindow::Command_Stop_Click()
{
    if (Command_Stop->text() == StopCaption) {
        searchState_ = SearchState::Paused;
        qCDebug(lcSearch, "search paused before address %d", sweep_.SweepAddress());
        Command_Stop->setText(ContinueCaption);
        Timer->stop();
        Command_Test->setEnabled(true);
        closePort();
        return;
    }
    Command_Stop->setText(StopCaption);
    Command_Test->setEnabled(false);
    if (MSComm->openIfClosed())
        runSweep();
}

void MainWindow::Timer_Tick()
{
    // A stalled line: no query is queued behind one that has not left.
    if (MSComm->bytesToWrite() > 0)
        return;
    // A pass ends on the tick after the one that queried 254, so that 254's reply is not
    // thrown away by the rate change.
    if (sweep_.passOver()) {
        qCDebug(lcSearch, "pass at %d baud done, %d modules listed so far", MSComm->baudRate(), RowCount);
        const auto rate = sweep_.nextPassRate(ChosenRateCode_);
        if (!rate) {
            endSearch();
            return;
        }
        if (!switchPassRate(*rate))
            return;
    }

    Text_Addr->setText(QString::number(sweep_.SweepAddress()));
    const QString protocol = Combo_Protocol->currentText();
    // A query that met a failed port has paused the search where it stands.
    if (protocol == Ztor && !SendZtorQuery())
        return;
    if (protocol == Modbus && !SendSearchQuery())
        return;
    if (MSComm->bytesToWrite() > 0)
        queryInPort_ = sweep_.SweepAddress();
    sweep_.advance();
    ProgressBar->setValue(sweep_.SweepProgress());
}

// False when the port refused the rate; the search is then paused.
bool MainWindow::switchPassRate(int rate)
{
    closePort();
    MSComm->setSettings(BaudCode::settingsText(QString::number(rate)));
    Timer->stop();
    runSweep();
    return MSComm->openIfClosed();
}

void MainWindow::endSearch()
{
    searchState_ = SearchState::Idle;
    qCDebug(lcSearch, "search ended, %d modules found", RowCount);
    Timer->stop();
    closePort();
    if (FoundFlag == 0)
        MSFlexGrid->setText(1, 1, NothingFound);
    Command_Test->setEnabled(true);
    Command_Stop->setEnabled(false);
    ProgressBar->setValue(ProgressBar->minimum());
    ApplyPortSettings();
}

bool MainWindow::SendSearchQuery()
{
    return link_.SendRequest(Identification::query(sweep_.SweepAddress()));
}

bool MainWindow::SendZtorQuery()
{
    if (!MSComm->output(Frames::Ztor::query(sweep_.SweepAddress())))
        return false;
    MSComm->setInBufferCount(0);
    MSComm->setRThreshold(Frames::Ztor::ReplyLength);
    return true;
}

void MainWindow::MSComm_OnComm(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return;
    if (Combo_Protocol->currentText() != Modbus) {
        (void)MSComm->input(); // zTOR answers are read and dropped
        return;
    }
    if (const std::optional<RegisterReply> reply = link_.CheckReply(commEvent))
        listModule(*reply);
}

void MainWindow::listModule(const RegisterReply &reply)
{
    FoundFlag = 1;
    const FoundModule module = Identification::decode(reply);
    qCDebug(lcSearch, "address %d answers: %s at %s baud", module.address, qUtf8Printable(module.model),
            qUtf8Printable(module.rate));
    ++RowCount;
    MSFlexGrid->appendRow(QString::number(RowCount));
    MSFlexGrid->setText(RowCount, 1, module.model);
    MSFlexGrid->setText(RowCount, 2, QString::number(module.address));
    MSFlexGrid->setText(RowCount, 3, module.rate);
    MSFlexGrid->setText(RowCount, 0, QString::number(RowCount));
}

void MainWindow::MSFlexGrid_Click(int row)
{
    SelectedModelText = MSFlexGrid->text(row, 1);
    selection_.SelectAddr = MSFlexGrid->text(row, 2);
    selection_.selectbaud = MSFlexGrid->text(row, 3);
}

void MainWindow::Command_Test_Click()
{
    closePort();
    const PanelContext context{selection_, ports_, prompt_, this, panelStatusShown_};
    if (PanelBase *panel = PanelTable::create(SelectedModelText, context)) {
        panel_ = panel;
        panel->open();
    }
}

PanelBase *MainWindow::openPanel() const
{
    return panel_;
}

void MainWindow::Command_About_Click()
{
    (new AboutWindow(this))->open();
}

void MainWindow::Command_Exit_Click()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    Timer->stop();
    closePort();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::closePort()
{
    if (MSComm->closeIfOpen())
        queryInPort_.reset();
}

void MainWindow::portFailed(const QString &message)
{
    Timer->stop();
    if (const std::optional<quint8> lost = std::exchange(queryInPort_, std::nullopt))
        sweep_.resumeAt(*lost);
    if (searchState_ != SearchState::Idle) {
        // As after a pause: "继    续" tries again, from where the sweep stands: at the first
        // address whose query did not get out.
        searchState_ = SearchState::Paused;
        Command_Stop->setText(ContinueCaption);
        Command_Stop->setEnabled(true);
        Command_Test->setEnabled(true);
    } else {
        Command_Open->setText(OpenCaption);
        Command_Type->setEnabled(false);
        Command_Stop->setText(StopCaption);
        Command_Stop->setEnabled(false);
    }
    prompt_.error(this, message);
}
