#include "search/mainwindow.h"

#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/portfactory.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "panels/frame/prompt.h"
#include "search/aboutwindow.h"
#include "search/modeltext.h"
#include "search/paneltable.h"
#include "search/resultsgrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString Caption = QStringLiteral("QLIX-2800R测试配置软件 V6.0(Tarnwick)");
const QString OpenCaption = QStringLiteral("打    开");
const QString CloseCaption = QStringLiteral("关    闭");
const QString StopCaption = QStringLiteral("停    止");
const QString ContinueCaption = QStringLiteral("继    续");
const QString NothingFound = QStringLiteral("未搜索到设备！");
const QString Modbus = QStringLiteral("Modbus");
const QString Ztor = QStringLiteral("zTOR");

constexpr int SearchReplyLength = 37;
constexpr int ZtorReplyLength = 11;
constexpr quint8 ZtorCommand = 240;

// The search's tick: the slow rates need longer for a 37-byte reply.
std::chrono::milliseconds sweepPeriod(int baud)
{
    return baud <= 2400 ? 500ms : 200ms;
}

enum class Kind { Frame, Label, Combo, Button, TextBox, Progress, Grid };

struct Placement {
    const char *name;
    Kind kind;
    const char *frame; // nullptr: the client area
    QRect geometry;
    const char16_t *text;
};

const Placement placements[] = {
    {"Frame3", Kind::Frame, nullptr, {16, 8, 289, 97}, u"  串口配置  "},
    {"Label1", Kind::Label, "Frame3", {16, 24, 49, 17}, u"串口号"},
    {"Combo_Comm", Kind::Combo, "Frame3", {72, 24, 81, 21}, u"COM1"},
    {"Label2", Kind::Label, "Frame3", {16, 56, 49, 25}, u"波特率"},
    {"Combo_Baud", Kind::Combo, "Frame3", {72, 56, 81, 21}, u"9600"},
    {"Combo_Protocol", Kind::Combo, "Frame3", {176, 24, 81, 21}, u"Modbus"},
    {"Command_Open", Kind::Button, "Frame3", {176, 56, 81, 25}, u"打    开"},
    {"Frame1", Kind::Frame, nullptr, {360, 8, 289, 97}, u" 搜索状态 "},
    {"Label3", Kind::Label, "Frame1", {16, 24, 49, 17}, u"地    址"},
    {"Text_Addr", Kind::TextBox, "Frame1", {72, 24, 81, 21}, u""},
    {"Label4", Kind::Label, "Frame1", {16, 56, 41, 25}, u"波特率"},
    {"Text_Baud", Kind::TextBox, "Frame1", {72, 56, 81, 21}, u""},
    {"Command_Type", Kind::Button, "Frame1", {184, 24, 81, 24}, u"搜    索"},
    {"Command_Stop", Kind::Button, "Frame1", {184, 56, 81, 25}, u"停    止"},
    {"ProgressBar", Kind::Progress, nullptr, {16, 120, 633, 25}, u""},
    {"MSFlexGrid", Kind::Grid, nullptr, {16, 152, 632, 225}, u""},
    {"Command_Test", Kind::Button, nullptr, {368, 392, 81, 25}, u">>测    试<<"},
    {"Command_About", Kind::Button, nullptr, {464, 392, 81, 25}, u"使用说明"},
    {"Command_Exit", Kind::Button, nullptr, {560, 392, 81, 25}, u"退    出"},
};

QWidget *makeControl(const Placement &p, QWidget *parent)
{
    const QString text = QString::fromUtf16(p.text);
    QWidget *widget = nullptr;
    switch (p.kind) {
    case Kind::Frame:
        widget = new QGroupBox(text, parent);
        break;
    case Kind::Label:
        widget = new QLabel(text, parent);
        break;
    case Kind::Combo: {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        widget = combo;
        break;
    }
    case Kind::Button:
        widget = new QPushButton(text, parent);
        break;
    case Kind::TextBox:
        widget = new QLineEdit(parent);
        break;
    case Kind::Progress:
        widget = new QProgressBar(parent);
        break;
    case Kind::Grid:
        widget = new ResultsGrid(parent);
        break;
    }
    widget->setObjectName(QString::fromLatin1(p.name));
    widget->setGeometry(p.geometry);
    return widget;
}

void fillCombo(QComboBox *combo, const QStringList &items, const QString &text)
{
    combo->addItems(items);
    combo->setCurrentText(text);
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
    buildControls();
    connect(MSComm.get(), &CommPort::onComm, this, &MainWindow::MSComm_OnComm);
    connect(MSComm.get(), &CommPort::portFailed, this, &MainWindow::portFailed);
    Form_Load();
}

MainWindow::~MainWindow()
{
    closePort();
}

void MainWindow::buildControls()
{
    for (const Placement &p : placements) {
        QWidget *parent = p.frame ? findChild<QWidget *>(QString::fromLatin1(p.frame)) : this;
        makeControl(p, parent);
    }
    Frame3 = findChild<QGroupBox *>("Frame3");
    Frame1 = findChild<QGroupBox *>("Frame1");
    Combo_Comm = findChild<QComboBox *>("Combo_Comm");
    Combo_Baud = findChild<QComboBox *>("Combo_Baud");
    Combo_Protocol = findChild<QComboBox *>("Combo_Protocol");
    Command_Open = findChild<QPushButton *>("Command_Open");
    Text_Addr = findChild<QLineEdit *>("Text_Addr");
    Text_Baud = findChild<QLineEdit *>("Text_Baud");
    Command_Type = findChild<QPushButton *>("Command_Type");
    Command_Stop = findChild<QPushButton *>("Command_Stop");
    ProgressBar = findChild<QProgressBar *>("ProgressBar");
    MSFlexGrid = findChild<ResultsGrid *>("MSFlexGrid");
    Command_Test = findChild<QPushButton *>("Command_Test");
    Command_About = findChild<QPushButton *>("Command_About");
    Command_Exit = findChild<QPushButton *>("Command_Exit");

    QStringList comms;
    for (int n = 1; n <= 9; ++n)
        comms << QStringLiteral("COM%1").arg(n);
    fillCombo(Combo_Comm, comms, comms.first());
    for (int n = 1; n <= 9; ++n) {
        const QString device = ports_.deviceFor(n);
        Combo_Comm->setItemData(n - 1, device.isEmpty() ? tr("no device") : device, Qt::ToolTipRole);
    }
    fillCombo(Combo_Baud, BaudCode::eightRates(), QStringLiteral("9600"));
    fillCombo(Combo_Protocol, {Modbus}, Modbus);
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
    connect(Timer, &QTimer::timeout, this, &MainWindow::Timer_Tick);
}

void MainWindow::Form_Load()
{
    Command_Open->setText(OpenCaption);
    for (QWidget *w : {static_cast<QWidget *>(Command_Type), static_cast<QWidget *>(Command_Test),
                       static_cast<QWidget *>(Text_Addr), static_cast<QWidget *>(Text_Baud),
                       static_cast<QWidget *>(Command_Stop)})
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

void MainWindow::Combo_Comm_Click()
{
    const QString text = Combo_Comm->currentText();
    for (int n = 1; n <= 9; ++n) {
        if (text == QStringLiteral("COM%1").arg(n))
            PortNumber_ = quint8(n);
    }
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
        Timer->setInterval(sweepPeriod(rate.toInt()));
    }

    ProgressBar->setValue(ProgressBar->minimum());
    Command_Type->setEnabled(true);

    MSComm->setInputMode(1);
    MSComm->setInBufferSize(CommPort::DefaultBufferSize);
    MSComm->setOutBufferSize(CommPort::DefaultBufferSize);
    MSComm->setInBufferCount(0);
    openPort();
}

void MainWindow::Command_Open_Click()
{
    if (Command_Open->text() == OpenCaption) {
        Command_Open->setText(CloseCaption);
        ApplyPortSettings();
        return;
    }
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
    ApplyPortSettings();
    // A port that failed to open has already been reported and the controls reset.
    if (MSComm->portOpen())
        Timer->start();
}

void MainWindow::Command_Stop_Click()
{
    if (Command_Stop->text() == StopCaption) {
        Command_Stop->setText(ContinueCaption);
        Timer->stop();
        Command_Test->setEnabled(true);
        closePort();
        return;
    }
    Command_Stop->setText(StopCaption);
    Command_Test->setEnabled(false);
    openPort();
    if (MSComm->portOpen())
        Timer->start();
}

void MainWindow::Timer_Tick()
{
    // A pass ends on the tick after the one that queried 254, so that 254's reply is not
    // thrown away by the rate change.
    if (sweep_.SweepAddress() == SearchSweep::EndOfPass) {
        const auto rate = sweep_.nextPassRate(ChosenRateCode_);
        if (!rate) {
            endSearch();
            return;
        }
        switchPassRate(*rate);
        if (!Timer->isActive())
            return; // the port refused the rate
    }

    Text_Addr->setText(QString::number(sweep_.SweepAddress()));
    const QString protocol = Combo_Protocol->currentText();
    if (protocol == Ztor)
        SendZtorQuery();
    else if (protocol == Modbus)
        SendSearchQuery();
    // A query that met a failed port has stopped the search.
    if (!Timer->isActive())
        return;
    sweep_.advance();
    ProgressBar->setValue(sweep_.SweepProgress());
}

void MainWindow::switchPassRate(int rate)
{
    closePort();
    const QString text = QString::number(rate);
    Text_Baud->setText(text);
    MSComm->setSettings(BaudCode::settingsText(text));
    Timer->stop();
    Timer->setInterval(sweepPeriod(rate));
    Timer->start();
    openPort();
}

void MainWindow::endSearch()
{
    Timer->stop();
    closePort();
    if (FoundFlag == 0)
        MSFlexGrid->setText(1, 1, NothingFound);
    Command_Test->setEnabled(true);
    Command_Stop->setEnabled(false);
    ProgressBar->setValue(ProgressBar->minimum());
    ApplyPortSettings();
}

void MainWindow::SendSearchQuery()
{
    link_.SendRequest(Frames::readHoldingRegisters(sweep_.SweepAddress(), 0, 16), SearchReplyLength);
}

void MainWindow::SendZtorQuery()
{
    const quint8 address = sweep_.SweepAddress();
    const char query[] = {char(address), char(Frames::ReadHoldingRegisters), char(ZtorCommand), 0,
                          char(quint8(address + Frames::ReadHoldingRegisters + ZtorCommand))};
    MSComm->output(QByteArray(query, sizeof query));
    MSComm->setInBufferCount(0);
    MSComm->setRThreshold(ZtorReplyLength);
}

void MainWindow::MSComm_OnComm(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return;
    if (Combo_Protocol->currentText() != Modbus) {
        (void)MSComm->input(); // zTOR answers are read and dropped
        return;
    }
    if (link_.CheckReply(commEvent))
        listModule();
}

void MainWindow::listModule()
{
    FoundFlag = 1;
    const QString rate = BaudCode::rateFromRegisterTwelve(link_.replyByte(28));
    ++RowCount;
    MSFlexGrid->appendRow(QString::number(RowCount));
    MSFlexGrid->setText(RowCount, 1, modelText(link_.reply()));
    MSFlexGrid->setText(RowCount, 2, QString::number(link_.replyByte(0)));
    MSFlexGrid->setText(RowCount, 3, rate);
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
    const PanelContext context{selection_, ports_, prompt_, this};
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

void MainWindow::portFailed(const QString &message)
{
    const bool searching = Timer->isActive();
    Timer->stop();
    if (searching) {
        // As after a pause: the search can be continued once the port is usable again.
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

void MainWindow::closePort()
{
    if (MSComm->portOpen())
        MSComm->setPortOpen(false);
}

void MainWindow::openPort()
{
    if (!MSComm->portOpen())
        MSComm->setPortOpen(true);
}
