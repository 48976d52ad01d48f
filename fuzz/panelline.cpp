// SPDX-License-Identifier: GPL-3.0-or-later
// The panels' half of the half-duplex line, through a real panel of any model opened by the
// model table, on a port whose adapter and time the input drives (LinePort).
// Input layout: the model (byte % 12), the rate (byte % 9 of the nine), the address
// (1 + byte % 254), flags (1: the adapter starts stalled, 2: a stalled adapter's close gives
// up instead of draining, 4: questions start answered with Cancel); then actions, an opcode
// byte each and the bytes it names:
//   tick                   the Timer fires, while it runs
//   click R                R % 4: the reading toggle, the exit (or, when R / 4 is odd, the
//                          window's close, as from the title bar), the configuration
//                          frame's button R / 4, the panel's other button R / 4 (by name)
//   answer                 the answer to the last frame handed to the port: a read's reply
//                          (its data bytes follow), a write's echo
//   damaged K N            K % 4: the answer cut to N bytes, its CRC broken, N % 32 + 1
//                          bytes as they come, or that many with a CRC after them
//   line timer             the clock moves on by the panel's LineTimer's interval, and the
//                          timer fires while it runs (a silence nothing waits for ends on
//                          the clock alone); the bound of a port that gives up on its bytes
//                          moves it too, as the serial port takes it, and nothing else does
//   stall / release        the adapter stops sending / sends again
//   turn                   one turn of the event loop: what was posted before it
//   prompt P               questions are answered OK when P & 1, and the next message box
//                          runs (P >> 1) % 8 of the actions after it in its own event loop
//                          (what can happen while it is up: no clicks or typing)
//   combo R T              R % 2: the configuration frame's box R / 2, the panel's own box
//                          R / 2; T < 0x80: entry T, T < 0xC0: entry T with blanks around,
//                          otherwise (T & 7) + 1 bytes of text
//   type R T               the panel's text box R, where it shows no reading: four hex
//                          digits of the next two bytes, or, when T & 1, T / 2 % 8 bytes
//   close mode             a stalled adapter's close drains / gives up, the other way
//   watchdog               the port gives up on a stalled adapter that holds bytes, and fails
// Once the input is done the adapter sends again, the line's time runs out, and the exit
// (answered OK) closes the panel.
// Oracles: no frame is handed to the port while bytes of another are queued in it; none
// before every frame that left has had its answer's time from its leaving (answered early by
// an answer taken after it left), nor within the silence after an answer taken (LineRules);
// an output button's caption names a state of its output that an echo taken confirmed (off
// at first); no re-power notice without a configuration write whose echo was taken after it left, and
// none inside the port's or the line timer's callbacks; once reading stopped
// after a poll, no value box or circle changes until reading starts again; the panel closes
// at the end; the line status (shown from the start) has settled every poll it counted but
// the last at most once.

#include "fuzz/fuzzapplication.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/lineframes.h"
#include "fuzz/lineport.h"
#include "fuzz/linerules.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "kit/circleindicator.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "kit/prompt.h"
#include "search/paneltable.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

using namespace LineFrames;
using Time = LinePort::Time;

const QString OnCaption = QStringLiteral("ON");
const QString OffCaption = QStringLiteral("OFF");
const QString RepowerNotice = QStringLiteral("请给设备重新上电使配置有效！");
const QString OutputPrefix = QStringLiteral("Command_DO");

constexpr int MostActions = 400;
constexpr int DeepestPrompt = 3;
constexpr int DrainRounds = 4 * MostActions;

enum Action : quint8 { Tick, Click, Answer, Damaged, LineTimer, Stall, Release, Turn, PromptAnswer, Combo, Type,
                       CloseMode, Watchdog, ActionCount };

enum Flags : quint8 { StartStalled = 1, StalledCloseGivesUp = 2, StartWithCancel = 4 };

// A coil write: its output and whether it switches it on.
std::optional<std::pair<int, bool>> coilWrite(const QByteArray &frame)
{
    if (at(frame, 1) != 5)
        return std::nullopt;
    return std::pair{int(field(frame, 2)), at(frame, 4) == 0xFF};
}

// What a module takes only at its next power-up: the address and the rate (register 0 for
// both, 11 and 12 apart) and the RTD sensor type; a counter is cleared by writing 0 to
// registers 0 … 8.
bool asksForRepower(const QByteArray &frame)
{
    if (at(frame, 1) != 6)
        return false;
    const quint16 reg = field(frame, 2);
    const bool cleared = field(frame, 4) == ModuleFacts::Model2974::ClearValue;
    return reg == 11 || reg == 12 || (reg == 0 && !cleared) || (reg == ModuleFacts::Model2427::SensorType.first && !cleared);
}

template<typename T>
QList<T *> byName(QList<T *> widgets)
{
    std::sort(widgets.begin(), widgets.end(), [](T *a, T *b) { return a->objectName() < b->objectName(); });
    return widgets;
}

template<typename T>
T *pick(const QList<T *> &widgets, int index)
{
    return widgets.isEmpty() ? nullptr : widgets.at(index % widgets.size());
}

// What a panel shows of its readings: the value boxes' texts and colours, the circles.
struct View {
    QStringList texts;
    QList<QColor> colours;
    bool operator==(const View &) const = default;
};

View viewOf(const QWidget &panel)
{
    View view;
    for (const QLineEdit *box : panel.findChildren<QLineEdit *>()) {
        if (!box->objectName().startsWith(QLatin1String("Text_")))
            continue;
        view.texts << box->text();
        view.colours << box->palette().color(QPalette::Active, QPalette::Text);
    }
    for (const CircleIndicator *circle : panel.findChildren<CircleIndicator *>())
        view.colours << circle->fillColor() << circle->borderColor();
    return view;
}

class ScriptPrompt : public Prompt
{
public:
    [[nodiscard]] bool question(QWidget *, const QString &text) override
    {
        asked(text);
        return answer;
    }
    void error(QWidget *, const QString &text) override { asked(text); }

    std::function<void(const QString &)> asked; // while the box is up
    bool answer = true;
};

// One input: a panel, its port and the script that drives them, with the oracles.
class Session
{
public:
    explicit Session(FuzzInput &input);
    ~Session();

    void run();
    // A receive handler took the port's input.
    void replyTaken(const QByteArray &bytes);

    static inline Session *current = nullptr; // for the traffic tap, which is global

private:
    void watch(LinePort &port);
    void handing(const QByteArray &frame);
    void asked(const QString &text);
    void readingChanged(bool reading);

    void act(bool insidePrompt);
    void click(int role);
    void setCombo(int role, quint8 how);
    void type(int index, quint8 how);
    void fireLineTimer();
    void checkView() const;
    void checkCounts() const;
    void checkCaptions() const;
    void finish();
    void settle();

    [[nodiscard]] bool open() const { return panel_ && !closed_; }
    [[nodiscard]] QTimer &timer(const char *name) const;

    FuzzInput &input_;
    Time now_{}; // the line's: moved on by the line timer and by a port giving up
    LinePorts ports_;
    ScriptPrompt prompt_;
    ModuleSelection selection_;
    quint8 flags_ = 0;
    QPointer<PanelBase> panel_;
    LinePort *port_ = nullptr; // the panel's
    bool closed_ = false;
    int callbacks_ = 0; // depth of the port's and the line timer's callbacks running
    int prompts_ = 0;   // depth of message boxes up
    int nestNext_ = 0;  // actions the next message box runs

    LineRules line_;

    // What the panel claims: per output, the presses whose frame has not been handed yet.
    std::map<int, std::deque<bool>> pressed_;
    // Per output, the states an echo taken has confirmed.
    std::map<int, std::set<bool>> confirmed_;
    int notices_ = 0;
    int repowerEchoes_ = 0; // echoes taken of writes that ask for a re-power

    bool reading_ = false;
    bool polled_ = false; // a poll went to the port
    std::optional<View> stopped_; // the view when reading stopped after a poll
};

Session::Session(FuzzInput &input)
    : input_(input)
{
    const ModuleFacts::ModelId &model = ModuleFacts::models().at(input.value<quint8>() % ModuleFacts::models().size());
    const QList<BaudCode::Rate> &rates = BaudCode::rates();
    const int rate = rates.at(input.value<quint8>() % rates.size()).baud;
    const quint8 address = quint8(1 + input.value<quint8>() % 254);
    flags_ = input.value<quint8>();
    selection_ = {1, address, rate};
    prompt_.answer = !(flags_ & StartWithCancel);
    prompt_.asked = [this](const QString &text) { asked(text); };
    ports_.clock = &now_;
    ports_.made = [this](LinePort &port) { watch(port); };

    panel_ = PanelTable::create(model.number, PanelContext{selection_, ports_, prompt_, nullptr, true});
    FUZZ_CHECK(panel_);
    ports_.keepTimeOf(*panel_);
    // After the panel's own handlers of the port's signals: the callbacks end here.
    QObject::connect(port_, &CommPort::outputWritten, [this] { --callbacks_; });
    QObject::connect(port_, &CommPort::onComm, [this] { --callbacks_; });
    QObject::connect(port_, &CommPort::portFailed, [this] { --callbacks_; });
    QObject::connect(panel_, &PanelBase::panelClosed, [this] { closed_ = true; });
    QObject::connect(panel_, &PanelBase::readingChanged, [this](bool reading) { readingChanged(reading); });
    current = this;
    // Shown as the main window shows it, but with no window on a screen to draw.
    panel_->setAttribute(Qt::WA_DontShowOnScreen);
    panel_->open();
}

Session::~Session()
{
    current = nullptr;
    delete panel_.data();
}

void Session::watch(LinePort &port)
{
    port_ = &port;
    if (flags_ & StartStalled)
        port.stall();
    port.drainsWhenStalled = !(flags_ & StalledCloseGivesUp);
    port.handing = [this](const QByteArray &frame) { handing(frame); };
    // Before the panel's handlers: the callbacks begin here.
    QObject::connect(&port, &CommPort::outputWritten, [this] { ++callbacks_; });
    QObject::connect(&port, &CommPort::onComm, [this] { ++callbacks_; });
    QObject::connect(&port, &CommPort::portFailed, [this] { ++callbacks_; });
}

void Session::handing(const QByteArray &frame)
{
    line_.handing(*port_, now_);
    if (const auto coil = coilWrite(frame)) {
        std::deque<bool> &presses = pressed_[coil->first];
        FUZZ_CHECK(!presses.empty() && presses.front() == coil->second);
        presses.pop_front();
    }
    if (isRead(frame) && reading_)
        polled_ = true;
}

void Session::replyTaken(const QByteArray &bytes)
{
    line_.taken(*port_, now_);
    // The echo of a write that left: what a module says it took.
    const std::vector<LinePort::Frame> &frames = port_->frames();
    const bool echo = !isRead(bytes) && std::any_of(frames.begin(), frames.end(), [&](const LinePort::Frame &f) {
        return f.left && f.bytes == bytes;
    });
    if (!echo)
        return;
    if (const auto coil = coilWrite(bytes))
        confirmed_[coil->first].insert(coil->second);
    if (asksForRepower(bytes))
        ++repowerEchoes_;
}

void Session::asked(const QString &text)
{
    if (text == RepowerNotice) {
        FUZZ_CHECK(callbacks_ == 0);
        FUZZ_CHECK(++notices_ <= repowerEchoes_);
    }
    const int actions = std::exchange(nestNext_, 0);
    if (prompts_ == DeepestPrompt)
        return;
    ++prompts_;
    for (int i = 0; i < actions && open() && !input_.atEnd(); ++i)
        act(true);
    --prompts_;
}

void Session::readingChanged(bool reading)
{
    reading_ = reading;
    stopped_.reset();
    if (!reading && polled_)
        stopped_ = viewOf(*panel_);
}

void Session::run()
{
    for (int i = 0; i < MostActions && open() && !input_.atEnd(); ++i)
        act(false);
    finish();
}

void Session::act(bool insidePrompt)
{
    const quint8 action = input_.value<quint8>() % ActionCount;
    switch (action) {
    case Tick:
        if (timer("Timer").isActive())
            QMetaObject::invokeMethod(&timer("Timer"), "timeout");
        break;
    case Click: {
        const quint8 role = input_.value<quint8>();
        if (!insidePrompt)
            click(role);
        break;
    }
    case Answer:
        if (const QByteArray *frame = LineScript::lastFrame(*port_))
            port_->deliver(answerTo(*frame, input_));
        break;
    case Damaged:
        if (const std::optional<QByteArray> answer = damagedAnswer(LineScript::lastFrame(*port_), input_))
            port_->deliver(*answer);
        break;
    case LineTimer:
        fireLineTimer();
        break;
    case Stall:
        port_->stall();
        break;
    case Release:
        port_->release();
        break;
    case Turn:
        LineScript::turn();
        break;
    case PromptAnswer: {
        const quint8 how = input_.value<quint8>();
        prompt_.answer = how & 1;
        nestNext_ = (how >> 1) % 8;
        break;
    }
    case Combo: {
        const quint8 role = input_.value<quint8>();
        const quint8 how = input_.value<quint8>();
        if (!insidePrompt)
            setCombo(role, how);
        break;
    }
    case Type: {
        const quint8 index = input_.value<quint8>();
        const quint8 how = input_.value<quint8>();
        if (!insidePrompt)
            type(index, how);
        break;
    }
    case CloseMode:
        port_->drainsWhenStalled = !port_->drainsWhenStalled;
        break;
    default:
        port_->watchdog();
        break;
    }
    checkView();
    checkCounts();
    if (!insidePrompt)
        checkCaptions();
}

void Session::checkCounts() const
{
    const QLabel *status = panel_->findChild<QLabel *>(QStringLiteral("Label_Status"));
    if (!status || status->toolTip().isEmpty())
        return;
    // "轮询 N · 应答 A · 无应答 B · CRC 错误 C · … · 异常 02 共 K 次"
    QList<int> numbers;
    const QStringList parts = status->toolTip().split(QStringLiteral(" · "));
    for (const QString &part : parts) {
        const QStringList words = part.split(u' ', Qt::SkipEmptyParts);
        numbers << words.at(part.startsWith(QStringLiteral("异常")) ? 2 : words.size() - 1).toInt();
    }
    const int polls = numbers.takeFirst();
    int settled = 0;
    for (int n : numbers)
        settled += n;
    FUZZ_CHECK(polls - settled == 0 || polls - settled == 1);
}

void Session::click(int role)
{
    QList<QPushButton *> config;
    QList<QPushButton *> others;
    const QString toggle = panel_->model().readingToggle;
    for (QPushButton *button : panel_->findChildren<QPushButton *>()) {
        const QString name = button->objectName();
        if (button->parentWidget()->objectName() == QLatin1String("Frame2"))
            config << button;
        else if (name != toggle && name != QLatin1String("Command_Exit"))
            others << button;
    }
    QPushButton *button = nullptr;
    switch (role % 4) {
    case 0:
        if (!toggle.isEmpty())
            button = panel_->findChild<QPushButton *>(toggle);
        break;
    case 1:
        if (role / 4 % 2) {
            panel_->close();
            return;
        }
        button = panel_->findChild<QPushButton *>(QStringLiteral("Command_Exit"));
        break;
    case 2:
        button = pick(byName(config), role / 4);
        break;
    default:
        button = pick(byName(others), role / 4);
        break;
    }
    if (!button)
        return;
    // A caption names the next action: "ON" switches the output on.
    if (button->objectName().startsWith(OutputPrefix))
        pressed_[button->objectName().mid(OutputPrefix.size()).toInt()].push_back(button->text() != OffCaption);
    button->click();
}

void Session::setCombo(int role, quint8 how)
{
    QList<QComboBox *> boxes;
    for (QComboBox *box : panel_->findChildren<QComboBox *>()) {
        const bool inConfig = box->parentWidget()->objectName() == QLatin1String("Frame2");
        if (inConfig == (role % 2 == 0))
            boxes << box;
    }
    QComboBox *box = pick(byName(boxes), role / 2);
    if (!box)
        return;
    if (how >= 0xC0) {
        box->setCurrentText(QString::fromUtf8(input_.bytes((how & 7) + 1)));
        return;
    }
    const QString entry = box->count() > 0 ? box->itemText(how % box->count()) : QString();
    box->setCurrentText(how < 0x80 ? entry : u' ' + entry + u' ');
}

void Session::type(int index, quint8 how)
{
    // A box that shows readings is not typed into: what it shows is checked.
    if (!panel_->model().readingToggle.isEmpty())
        return;
    QList<QLineEdit *> boxes;
    for (QLineEdit *box : panel_->findChildren<QLineEdit *>()) {
        if (box->parentWidget()->inherits("QGroupBox") && box->isEnabled())
            boxes << box;
    }
    QLineEdit *box = pick(byName(boxes), index);
    if (!box)
        return;
    if (how & 1)
        box->setText(QString::fromUtf8(input_.bytes(how / 2 % 8)));
    else
        box->setText(QStringLiteral("%1").arg(input_.value<quint16>(), 4, 16, QLatin1Char('0')));
}

void Session::fireLineTimer()
{
    QTimer &line = timer("LineTimer");
    if (!LineScript::lineTimerDue(line, now_))
        return;
    line.stop();
    ++callbacks_;
    QMetaObject::invokeMethod(&line, "timeout");
    --callbacks_;
}

void Session::checkView() const
{
    if (stopped_ && open())
        FUZZ_CHECK(viewOf(*panel_) == *stopped_);
}

void Session::checkCaptions() const
{
    if (!open())
        return;
    for (QPushButton *button : panel_->findChildren<QPushButton *>()) {
        if (!button->objectName().startsWith(OutputPrefix))
            continue;
        const int output = button->objectName().mid(OutputPrefix.size()).toInt();
        const bool claimed = button->text() == OffCaption; // "OFF" offered: the output is on
        const auto confirmed = confirmed_.find(output);
        FUZZ_CHECK(!claimed || (confirmed != confirmed_.end() && confirmed->second.contains(true)));
    }
}

void Session::finish()
{
    if (open()) {
        // The adapter sends again and the line's time runs out; then the exit closes the panel.
        prompt_.answer = true;
        nestNext_ = 0;
        port_->release();
        settle();
        if (open())
            panel_->findChild<QPushButton *>(QStringLiteral("Command_Exit"))->click();
        settle();
        FUZZ_CHECK(!open());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete panel_.data();
    QCoreApplication::sendPostedEvents();
}

void Session::settle()
{
    for (int round = 0, idle = 0; round < DrainRounds && idle < 3 && open(); ++round) {
        LineScript::turn();
        if (timer("LineTimer").isActive()) {
            fireLineTimer();
            idle = 0;
        } else {
            ++idle;
        }
    }
}

QTimer &Session::timer(const char *name) const
{
    return *panel_->findChild<QTimer *>(QLatin1String(name));
}

void startApplication()
{
    static char name[] = "fuzz_panelline";
    if (!FuzzApplication::start<QApplication>(name))
        return;
    LineRules::whenTaken([](const QByteArray &bytes) {
        if (Session::current)
            Session::current->replyTaken(bytes);
    });
}

} // namespace

// The font configuration Qt loads for the panels' texts is let go of only by a shutdown
// that a target keeping its application for the whole run does not have.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    startApplication();
    FuzzInput input(data, size);
    Session session(input);
    session.run();
    return 0;
}
