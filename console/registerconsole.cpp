// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/registerconsole.h"

#include "console/consolefunction.h"
#include "console/consoleline.h"

#include "kit/porttips.h"
#include "kit/windowentries.h"
#include "link/baudcodes.h"
#include "link/netline.h"
#include "link/networklines.h"
#include "link/portfactory.h"
#include "link/typedtext.h"
#include "kit/prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace std::chrono;

namespace {

// Runs a window in which a Modbus request is typed, sent once or on a period, and its reply shown
// as values and as hex. To send, the texts are checked, port and rate are set on the line, and the
// line is asked whether it may be used; only then is the request listed and handed over. Results
// come back through the line's signals, to showAnswer() or showRefusal(). The last answer is kept,
// so a change of view redraws the table without sending again. While a loop runs the form is
// locked, and showLooping() and functionChosen() together decide what is enabled.
const QString Succeeded = QStringLiteral("color: #1b7a32;");
const QString Failed = QStringLiteral("color: #c0261d;");
constexpr qint64 LongestPeriod = 3'600'000; // an hour
constexpr int AddressColumnWidth = 120;

// The order matters: index 0 is COM1, and readyRequest() gets the port number back by adding one
// to the index.
QStringList portNames()
{
    QStringList names;
    for (int n = 1; n <= PortFactory::PortNumbers; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}

// "01 03 00 00 00 0A C5 CD"
QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// A line of the list of this run's requests: "03 读保持寄存器 · 从站 1 · 起始 0 · 数量 10".
QString historyText(const RequestTexts &texts)
{
    const ConsoleFunction &function = ConsoleFunction::of(texts.function);
    QStringList parts{function.caption(), RegisterConsole::tr("从站 %1").arg(texts.slave),
                      RegisterConsole::tr("起始 %1").arg(texts.first)};
    if (!function.single())
        parts << RegisterConsole::tr("数量 %1").arg(texts.count);
    if (function.writes)
        parts << RegisterConsole::tr("值 %1").arg(TypedText::shown(texts.values, 40));
    return parts.join(QStringLiteral(" · "));
}

QLineEdit *numberBox(const QString &name, const QString &text, int width, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

QPlainTextEdit *hexBox(const QString &name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Two lines show an eight-byte frame and most of a long one; the rest scrolls.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 2 + 12);
    return box;
}

} // namespace

RegisterConsole::RegisterConsole(const PortFactory &ports, Prompt &prompt, const QString &portText, const QString &rateText)
    : QWidget(nullptr)
    , ports_(ports)
    , prompt_(prompt)
    , line_(new ConsoleLine(ports, this))
{
    setObjectName(QStringLiteral("RegisterConsole"));
    setWindowTitle(Title);
    // The main window's close ends the program, whether or not the console is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    buildWindow();
    // A port or rate that is not in its list is passed over, which leaves the presets from
    // buildWindow(): COM1 and 9600.
    if (const qsizetype port = portNames().indexOf(portText); port >= 0)
        Combo_Comm->setCurrentIndex(int(port));
    if (BaudCode::nineRates().contains(rateText))
        Combo_Baud->setCurrentText(rateText);
    // Called by hand because buildWindow() picks the function before its signal is connected;
    // without this the count and values boxes would not yet match it.
    functionChosen();
    WindowEntries::attach(*this, Title);
    connect(line_, &ConsoleLine::answered, this, &RegisterConsole::showAnswer);
    connect(line_, &ConsoleLine::refused, this, &RegisterConsole::showRefusal);
}

void RegisterConsole::buildWindow()
{
    Combo_Comm = new QComboBox(this);
    Combo_Comm->setObjectName(QStringLiteral("Combo_Comm"));
    Combo_Comm->addItems(portNames());
    PortTips::attach(*Combo_Comm, ports_);
    Combo_Baud = new QComboBox(this);
    Combo_Baud->setObjectName(QStringLiteral("Combo_Baud"));
    Combo_Baud->addItems(BaudCode::nineRates());
    Combo_Baud->setCurrentText(QStringLiteral("9600"));
    Combo_Function = new QComboBox(this);
    Combo_Function->setObjectName(QStringLiteral("Combo_Function"));
    for (const ConsoleFunction &function : ConsoleFunction::all())
        Combo_Function->addItem(function.caption(), function.code);
    Combo_Function->setCurrentIndex(Combo_Function->findData(Frames::ReadHoldingRegisters));
    Text_Slave = numberBox(QStringLiteral("Text_Slave"), QStringLiteral("1"), 64, this);
    Text_Slave->setToolTip(tr("0 到 255；0 为广播，只用于写，没有应答"));
    Text_Start = numberBox(QStringLiteral("Text_Start"), QStringLiteral("0"), 80, this);
    Text_Start->setToolTip(tr("0 到 65535，协议地址（从 0 起）；可写十进制或 0x 开头的十六进制"));
    Text_Count = numberBox(QStringLiteral("Text_Count"), QStringLiteral("10"), 64, this);
    Text_Values = new QLineEdit(this);
    Text_Values->setObjectName(QStringLiteral("Text_Values"));
    Text_Values->setPlaceholderText(tr("例如 100 0x1F 0b101；一个值写到每个地址"));
    Text_Values->setToolTip(tr("十进制、0x 开头的十六进制或 0b 开头的二进制，多个值以空格或逗号分隔；线圈写 0 或 1"));
    Command_Send = new QPushButton(tr("发送"), this);
    Command_Send->setObjectName(QStringLiteral("Command_Send"));
    Command_Send->setDefault(true);
    Command_Loop = new QPushButton(tr("循环"), this);
    Command_Loop->setObjectName(QStringLiteral("Command_Loop"));
    Text_Period = numberBox(QStringLiteral("Text_Period"), QStringLiteral("1000"), 64, this);
    Text_Period->setToolTip(tr("循环发送的周期，毫秒；不短于这个请求一问一答的时间"));

    auto *request = new QGroupBox(tr("请求"), this);
    auto *form = new QGridLayout(request);
    const auto place = [form, request](int row, int column, const QString &label, QWidget *field, int span = 1) {
        form->addWidget(new QLabel(label, request), row, column);
        form->addWidget(field, row, column + 1, 1, span, Qt::AlignLeft);
    };
    place(0, 0, tr("串口号"), Combo_Comm);
    place(0, 2, tr("波特率"), Combo_Baud);
    place(0, 4, tr("从站地址"), Text_Slave);
    place(0, 6, tr("功能码"), Combo_Function);
    place(1, 0, tr("起始地址"), Text_Start);
    place(1, 2, tr("数量"), Text_Count);
    form->addWidget(new QLabel(tr("写入值"), request), 1, 4);
    form->addWidget(Text_Values, 1, 5, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command_Send);
    buttons->addSpacing(16);
    buttons->addWidget(Command_Loop);
    buttons->addSpacing(8);
    buttons->addWidget(new QLabel(tr("周期"), request));
    buttons->addWidget(Text_Period);
    buttons->addWidget(new QLabel(QStringLiteral("ms"), request));
    buttons->addStretch(1);
    form->addLayout(buttons, 2, 0, 1, 8);
    form->setColumnStretch(7, 1);
    form->setHorizontalSpacing(8);

    Combo_View = new QComboBox(this);
    Combo_View->setObjectName(QStringLiteral("Combo_View"));
    for (const ValueViews::Named &view : ValueViews::all())
        Combo_View->addItem(view.caption(), int(view.view));
    Label_Outcome = new QLabel(tr("填好请求后按“发送”发送一次，或按“循环”按周期发送"), this);
    Label_Outcome->setObjectName(QStringLiteral("Label_Outcome"));
    Label_Counts = new QLabel(this);
    Label_Counts->setObjectName(QStringLiteral("Label_Counts"));
    Table_Values = new QTableWidget(0, 2, this);
    Table_Values->setObjectName(QStringLiteral("Table_Values"));
    Table_Values->setHorizontalHeaderLabels({tr("地址"), tr("值")});
    Table_Values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_Values->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table_Values->setAlternatingRowColors(true);
    Table_Values->setWordWrap(false);
    Table_Values->verticalHeader()->hide();
    Table_Values->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table_Values->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Table_Values->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Table_Values->horizontalHeader()->setStretchLastSection(true);
    Table_Values->horizontalHeader()->resizeSection(0, AddressColumnWidth);

    auto *reply = new QGroupBox(tr("应答"), this);
    auto *replyLayout = new QVBoxLayout(reply);
    auto *viewRow = new QHBoxLayout;
    viewRow->addWidget(new QLabel(tr("显示为"), reply));
    viewRow->addWidget(Combo_View);
    viewRow->addStretch(1);
    viewRow->addWidget(Label_Counts);
    replyLayout->addWidget(Label_Outcome);
    replyLayout->addLayout(viewRow);
    replyLayout->addWidget(Table_Values, 1);

    List_History = new QListWidget(this);
    List_History->setObjectName(QStringLiteral("List_History"));
    List_History->setToolTip(tr("单击一条请求，把它填回上面的请求栏"));
    List_History->setTextElideMode(Qt::ElideRight);
    List_History->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *history = new QGroupBox(tr("本次运行的请求"), this);
    auto *historyLayout = new QVBoxLayout(history);
    historyLayout->addWidget(List_History);

    Text_Request = hexBox(QStringLiteral("Text_Request"), this);
    Text_Reply = hexBox(QStringLiteral("Text_Reply"), this);
    auto *frames = new QGroupBox(tr("报文（十六进制）"), this);
    auto *framesLayout = new QGridLayout(frames);
    framesLayout->addWidget(new QLabel(tr("请求"), frames), 0, 0, Qt::AlignTop);
    framesLayout->addWidget(Text_Request, 0, 1);
    framesLayout->addWidget(new QLabel(tr("应答"), frames), 1, 0, Qt::AlignTop);
    framesLayout->addWidget(Text_Reply, 1, 1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(reply, 3);
    middle->addWidget(history, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(request);
    layout->addLayout(middle, 1);
    layout->addWidget(frames);
    resize(860, 620);

    connect(Combo_Function, &QComboBox::currentIndexChanged, this, &RegisterConsole::functionChosen);
    connect(Combo_View, &QComboBox::currentIndexChanged, this, &RegisterConsole::showRows);
    connect(Command_Send, &QPushButton::clicked, this, &RegisterConsole::sendOnce);
    connect(Command_Loop, &QPushButton::clicked, this, &RegisterConsole::toggleLoop);
    const auto pick = [this](QListWidgetItem *item) { showTexts(history_.value(List_History->row(item))); };
    connect(List_History, &QListWidget::itemClicked, this, pick);
    connect(List_History, &QListWidget::itemActivated, this, pick);
}

void RegisterConsole::closeEvent(QCloseEvent *event)
{
    // The port closes once the request on the line has had its answer's time.
    line_->stopLoop();
    // Stopping the line does not touch the form, so it is unlocked here; shown again, the window
    // can take a new request.
    showLooping(false);
    QWidget::closeEvent(event);
}

void RegisterConsole::functionChosen()
{
    const ConsoleFunction &function = ConsoleFunction::of(quint8(Combo_Function->currentData().toUInt()));
    // A single write writes one item: the count typed for the others comes back with them.
    if (function.single() != countHeld_) {
        // The flag makes the swap happen only on a change between single and other functions. With
        // 10 typed, picking a single write stores "10" and shows 1; picking the other single write
        // changes nothing, where a second save would put "1" over the "10"; going back to a read
        // shows 10 again.
        countHeld_ = function.single();
        if (countHeld_)
            countText_ = Text_Count->text();
        Text_Count->setText(countHeld_ ? QStringLiteral("1") : countText_);
    }
    // The line itself is asked, so startLoop() or stopLoop() has to come before the showLooping()
    // call that leads here.
    const bool idle = !line_->looping();
    Text_Count->setEnabled(idle && !function.single());
    Text_Values->setEnabled(idle && function.writes);
}

RequestTexts RegisterConsole::typed() const
{
    // Filled by position, in the order RequestTexts declares its members. Four of them are
    // strings, so a swapped pair would still compile.
    return {Text_Slave->text(), quint8(Combo_Function->currentData().toUInt()), Text_Start->text(), Text_Count->text(),
            Text_Values->text()};
}

void RegisterConsole::showTexts(const RequestTexts &texts)
{
    Text_Slave->setText(texts.slave);
    // When this changes the function, functionChosen() runs at once and may rewrite the count box,
    // so the count has to be set after it. Going from a single write to a listed read of 5, the
    // box first gets its old count back and then the 5.
    Combo_Function->setCurrentIndex(Combo_Function->findData(texts.function));
    Text_Start->setText(texts.first);
    // A single write shows its count of one already.
    if (!ConsoleFunction::of(texts.function).single())
        Text_Count->setText(texts.count);
    Text_Values->setText(texts.values);
}

std::optional<ConsoleRequest> RegisterConsole::readyRequest()
{
    const auto checked = ConsoleRequest::check(typed());
    if (const QString *refusal = std::get_if<QString>(&checked)) {
        prompt_.error(this, *refusal);
        return std::nullopt;
    }
    const std::optional<int> portNumber = chosenPortNumber();
    if (!portNumber)
        return std::nullopt;
    line_->setLine(*portNumber, Combo_Baud->currentText().toInt());
    return std::get<ConsoleRequest>(checked);
}

void RegisterConsole::offerNetworkLines(NetworkLines &lines)
{
    networkLines_ = &lines;
    Combo_Comm->setEditable(true);
    Combo_Comm->setInsertPolicy(QComboBox::NoInsert);
    Combo_Comm->lineEdit()->setPlaceholderText(QStringLiteral("tcp://…"));
    // Room for a URL such as "rfc2217://10.20.30.40:2001".
    Combo_Comm->setMinimumContentsLength(26);
    Combo_Comm->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

std::optional<int> RegisterConsole::chosenPortNumber()
{
    if (!networkLines_)
        return Combo_Comm->currentIndex() + 1; // a box of the listed ports only
    const QString text = Combo_Comm->currentText().trimmed();
    if (const qsizetype listed = portNames().indexOf(text); listed >= 0)
        return int(listed) + 1;
    const std::variant<int, QString> number = networkLines_->numberForLine(text);
    if (const QString *why = std::get_if<QString>(&number)) {
        prompt_.error(this, *why);
        return std::nullopt;
    }
    PortTips::describeAgain(*Combo_Comm);
    return std::get<int>(number);
}

// The last check before sending. The request joins the list only when the line raises no refusal,
// so one that was turned down for its texts, period or port is not listed.
bool RegisterConsole::takeLine()
{
    if (const std::optional<QString> held = line_->refusal()) {
        prompt_.error(this, *held);
        return false;
    }
    remember(typed());
    return true;
}

void RegisterConsole::sendOnce()
{
    if (const std::optional<ConsoleRequest> request = readyRequest(); request && takeLine())
        line_->send(*request);
}

void RegisterConsole::toggleLoop()
{
    if (line_->looping()) {
        line_->stopLoop();
        showLooping(false);
        return;
    }
    const std::optional<ConsoleRequest> request = readyRequest();
    if (!request)
        return;
    const std::optional<milliseconds> period = loopPeriod(*request);
    if (!period || !takeLine())
        return;
    sent_ = 0;
    succeeded_ = 0;
    line_->startLoop(*request, *period);
    showLooping(true);
}

std::optional<milliseconds> RegisterConsole::loopPeriod(const ConsoleRequest &request)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,7}$"));
    const QString text = Text_Period->text().trimmed();
    // The lower bound depends on the request: with a round trip of 60 ms, 59 is refused and 60
    // passes, and so does anything up to 3600000. The pattern's seven digits are just enough for
    // that upper bound.
    const qint64 shortest = line_->roundTrip(request).count();
    if (wholeNumber.match(text).hasMatch() && text.toLongLong() >= shortest && text.toLongLong() <= LongestPeriod)
        return milliseconds(text.toLongLong());
    // "%2" stands twice in the message and a single arg() fills both places, so the calls after it
    // go to %3 and %4.
    prompt_.error(this, tr("循环周期%1无效：请输入 %2 到 %3 之间的毫秒数（%4 波特下这个请求一问一答要 %2 ms）。")
                            .arg(TypedText::quoted(text))
                            .arg(shortest)
                            .arg(LongestPeriod)
                            .arg(Combo_Baud->currentText()));
    return std::nullopt;
}

void RegisterConsole::remember(const RequestTexts &texts)
{
    // Sending the same texts again moves their entry to the front. Texts are compared as typed, so
    // counts "10" and "0x0A" make two entries. The parameter must not refer to an element of
    // history_, which this line may remove before the next one copies it; takeLine() passes a
    // temporary.
    history_.removeAll(texts);
    history_.prepend(texts);
    List_History->clear();
    for (const RequestTexts &entry : std::as_const(history_)) {
        auto *item = new QListWidgetItem(historyText(entry), List_History);
        // The list cuts long lines short and has no horizontal scroll bar, so the tip is where the
        // full text can be read.
        item->setToolTip(item->text());
    }
}

void RegisterConsole::showAnswer(const ConsoleAnswer &answer)
{
    // Failed requests count as sent too, so the two figures differ by the number of failures.
    ++sent_;
    if (answer.succeeded())
        ++succeeded_;
    Text_Request->setPlainText(hexText(answer.sent));
    Text_Reply->setPlainText(answer.received.isEmpty() ? tr("（无）") : hexText(answer.received));
    Label_Outcome->setText(answer.outcome());
    Label_Outcome->setStyleSheet(answer.succeeded() ? Succeeded : Failed);
    Label_Counts->setText(tr("发送 %1 次，成功 %2 次").arg(sent_).arg(succeeded_));
    // Stored before showRows(), which reads its rows from here; the other way round the table
    // would lag one answer behind.
    shown_ = answer;
    showRows();
}

void RegisterConsole::showRows()
{
    // Bits have one view; registers shown keep theirs whatever the form holds meanwhile.
    Combo_View->setEnabled(!shown_ || !shown_->request.row().bits());
    // Before the first answer there are no rows and the table is emptied. The view is stored in
    // the combo box as an int and cast back here.
    const QList<ValueRow> rows = shown_ ? shown_->rows(ValueView(Combo_View->currentData().toInt())) : QList<ValueRow>();
    // Rows kept from the last reply are rewritten in place: a loop does not reset the scroll.
    Table_Values->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (const auto &[column, text] : {std::pair{0, rows.at(r).address}, std::pair{1, rows.at(r).value}}) {
            // item() gives null for the cells of rows that setRowCount() has just added. A new
            // item then belongs to the table, which also deletes it when a shorter reply drops its
            // row.
            if (QTableWidgetItem *item = Table_Values->item(r, column))
                item->setText(text);
            else
                Table_Values->setItem(r, column, new QTableWidgetItem(text));
        }
    }
}

// The form is unlocked at once, the message comes later from the event loop. The lambda holds its
// own copy of the text, as the reference may be gone by then, and with this window as context the
// call is dropped if the window is destroyed first.
void RegisterConsole::showRefusal(const QString &message)
{
    showLooping(false);
    // Never inside the line's or the port's callbacks: once their bookkeeping is done.
    QMetaObject::invokeMethod(this, [this, message] { prompt_.error(this, message); }, Qt::QueuedConnection);
}

void RegisterConsole::showLooping(bool looping)
{
    Command_Loop->setText(looping ? tr("停止") : tr("循环"));
    // The loop button stays enabled, or the loop could not be stopped, and the view can still be
    // changed. The list is locked because a click on it would rewrite the form.
    for (QWidget *control : std::initializer_list<QWidget *>{Combo_Comm, Combo_Baud, Text_Slave, Combo_Function, Text_Start,
                                                             Command_Send, Text_Period, List_History})
        control->setEnabled(!looping);
    // The count and values boxes are left out above, since their state also depends on the
    // function; this call settles them in both directions.
    functionChosen();
}
