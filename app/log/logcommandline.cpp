// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/log/logcommandline.h"

#include "app/commandline.h"
#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/linetime.h"
#include "link/typedtext.h"
#include "line/linecycle.h"
#include "line/linefile.h"
#include "line/modelpace.h"
#include "readings/modelreadings.h"
#include "search/searchsweep.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// One hour in milliseconds, the upper bound for --period both for a single module and for a whole
// line.
constexpr int LongestPeriodMs = 3'600'000;
// About ten years. The bound is inclusive and is also the number of days quoted when --for is
// refused.
constexpr days LongestDuration{3650};
const QString RangeModel = QStringLiteral("2412"); // the one model whose range is not stored in it

// The separator goes through tr(), so a translation can replace the Chinese list comma with its
// own.
QString joined(const QStringList &texts)
{
    return texts.join(LogCommandLine::tr("、", "between the items of a list"));
}

// Taken from the readings table itself, so the models named in the help and in the refusals follow
// that table without a second list to maintain.
QStringList modelsLogged()
{
    QStringList codes;
    for (const ModelReadings &model : ModelReadings::all())
        codes << model.code;
    return codes;
}

// "90s", "10m", "2h", "1d", or plain seconds.
std::optional<seconds> durationOf(const QString &text)
{
    // Anchored at both ends: a sign, a fraction, a space or a capital unit is no match. Nine
    // digits at most keep the number convertible and the product below small: 999999999 days is
    // about 8.6e13 seconds, well inside 64 bits.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})([smhd]?)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // An empty unit equals none of the letters, so plain digits keep the factor of one second.
    // "10m" finds 60 s and gives 600 s.
    static const std::array<std::pair<QChar, seconds>, 4> units{{{u's', 1s}, {u'm', 1min}, {u'h', 1h}, {u'd', days(1)}}};
    const QString unit = match.captured(2);
    seconds each = 1s;
    for (const auto &[letter, length] : units) {
        if (unit == letter)
            each = length;
    }
    // The limits are tested after the unit is applied: "0" and "0h" are refused as shorter than a
    // second, "3650d" is just accepted and "3651d" is not.
    const seconds length = match.captured(1).toLongLong() * each;
    if (length < 1s || length > LongestDuration)
        return std::nullopt;
    return length;
}

} // namespace

// The initialisers follow the order in which the header declares the members. An option given a
// value name as its last argument takes a value; overwrite_ has none and is a plain flag.
LogCommandLine::LogCommandLine()
    : port_(QStringLiteral("port"),
            tr("串口号 1 … 9（COM1 … COM9，与测试配置软件的对应相同）、设备路径、网络线路的 URL"
               "（tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]），或 virtual：演示用的虚拟总线，"
               "按真实时间应答。必须给出，除非 --line 的文件给出了串口。"),
            QStringLiteral("N|DEVICE|URL|virtual"))
    , line_(QStringLiteral("line"),
            tr("记录线路文件（*.qlixline，由“保存线路…”或 qlix-2800r-scan --save-line 写出）中的每个模块，"
               "一个接一个轮询，写成长表 CSV：每个有效应答的每个通道一行（时间、模块名称、型号、地址、波特率、通道、"
               "显示、数值、单位、原始值）。不能与 --model、--address、--rate、--latency、--range 同用；"
               "输出模块跳过。--period 是一个周期的长度，默认 0：尽快。"),
            QStringLiteral("FILE"))
    , model_(QStringLiteral("model"),
             tr("模块型号：%1。必须给出。").arg(joined(modelsLogged())),
             QStringLiteral("MODEL"))
    , address_(QStringLiteral("address"),
               tr("模块地址，1 … 254。必须给出。"),
               QStringLiteral("A"))
    , rate_(QStringLiteral("rate"),
            tr("模块的波特率，该型号的窗口接受的一个（%1；2424 没有 28800）。必须给出。").arg(joined(BaudCode::nineRates())),
            QStringLiteral("RATE"))
    , period_(QStringLiteral("period"),
              tr("每 MS 毫秒轮询一次，不短于一次轮询和它的应答在线路上的时间。默认与窗口相同"
                 "（1200、2400 波特时 200 或 500 ms，其他 100、200 或 500 ms，按型号）。"),
              QStringLiteral("MS"))
    , for_(QStringLiteral("for"),
           tr("记录这么久后结束：秒数，或带单位 s、m、h、d，例如 90s、10m、2h、1d。默认一直记录，直到被停止。"),
           QStringLiteral("DURATION"))
    , out_(QStringLiteral("out"),
           tr("把行写进这个 CSV 文件（RFC 4180，UTF-8，带字节顺序标记；已有的同表头文件在末尾接着写）。"
              "默认写到标准输出，不带字节顺序标记。"),
           QStringLiteral("FILE.csv"))
    , latency_(QStringLiteral("latency"),
               tr("模块开始应答前的延迟，毫秒数 0 … %1，如扫描程序所报告：每次应答的等待时间加上它。默认 0。")
                   .arg(LineTime::LongestLatency.count()),
               QStringLiteral("MS"))
    , overwrite_(QStringLiteral("overwrite"),
                 tr("替换已有的 --out 文件。不给此选项时，表头相同的已有文件在末尾接着写，表头不同的文件不动，"
                    "程序以状态 2 结束。"))
    , networkAllowance_(CommandLine::networkAllowanceOption())
    , range_(QStringLiteral("range"),
             tr("只用于 2412：解读用的量程，%1 之一（模块不保存量程）。默认 %2，与窗口的量程框相同。")
                 .arg(joined(ModuleFacts::ranges2412()), ModuleFacts::ranges2412().constFirst()),
             QStringLiteral("TEXT"))
{
    CommandLine::addStandardOptions(parser_);
    parser_.setApplicationDescription(
        tr("不开窗口，长时间记录一个 QLIX 模块的读数：与该型号测试窗口的“读    取”相同，每个周期发同一个轮询，\n"
           "用同样的方法解读应答，每个有效应答写一行 CSV（时间、秒数，每个通道的显示、数值、单位、原始值），\n"
           "写到 --out 给出的文件（带字节顺序标记），或标准输出。开始时先读窗口打开时读的设置（2418 的量程、\n"
           "2424 的热偶类型）。端口出错时报告一次，每 3 秒重试打开。收到 SIGINT 或 SIGTERM 时写完并结束，\n"
           "结束时在标准错误上印出轮询、应答、无应答和各类错误的次数。\n"
           "退出状态：0 有读数，1 一次有效应答也没有，2 参数有误，3 记录无法写入。"));
    // The help lists the options in the order of this list. A new option has to be added here, and
    // in parse() as well if it takes a value.
    parser_.addOptions(
        {port_, line_, model_, address_, rate_, latency_, period_, for_, out_, overwrite_, range_, networkAllowance_});
}

LogCommandLine::Outcome LogCommandLine::parse(const QStringList &arguments)
{
    // Each parse starts from the defaults, so nothing of an earlier call survives. The readers
    // below rely on this: for an option that is not given, several of them return without touching
    // its field.
    options_ = {};
    error_.clear();
    // These are the options that carry a value; overwrite_ is left out because it has none.
    const Outcome outcome = CommandLine::parseOwnValues(
        parser_, arguments,
        {&port_, &line_, &model_, &address_, &rate_, &latency_, &period_, &for_, &out_, &range_, &networkAllowance_}, error_);
    // read() runs only when the outcome is Run, so help and version are answered even when
    // required options are missing. After an Error the options may be partly filled and only
    // error() is meaningful.
    return outcome == Outcome::Run && !read() ? Outcome::Error : outcome;
}

// Two separate paths: a line file, or one module named by its options. The && chains stop at the
// first reader that fails, so error_ keeps the message of the first problem found.
bool LogCommandLine::read()
{
    // readLine() has to come first: readLinePeriod() measures the modules it loaded.
    if (parser_.isSet(line_))
        return readLine() && readLinePeriod() && readDuration() && readOut();
    for (const QCommandLineOption *required : {&port_, &model_, &address_, &rate_}) {
        if (!parser_.isSet(*required))
            return refuse(tr("缺少 --%1").arg(required->names().constFirst()));
    }
    // LineOption::read() is handed error_ to fill, so a failure is passed on without refuse().
    const std::optional<LineOption> line = LineOption::read(parser_, port_, networkAllowance_, error_);
    if (!line)
        return false;
    options_.line = *line;
    // The rate, the period and the range are checked against the model, so it comes first;
    // the period against the latency.
    return readModel() && readAddress() && readRate() && readLatency() && readPeriod() && readDuration() && readOut() &&
           readRange();
}

bool LogCommandLine::readLine()
{
    // Only the options that describe a single module clash with the file; --port, --period, --for,
    // --out and --overwrite still apply.
    for (const QCommandLineOption *single : {&model_, &address_, &rate_, &latency_, &range_}) {
        if (parser_.isSet(*single))
            return refuse(tr("--line 的文件已给出各模块，不能再用 --%1").arg(single->names().constFirst()));
    }
    options_.lineFile = parser_.value(line_);
    options_.wholeLine = LineFile::read(options_.lineFile, error_);
    if (!options_.wholeLine)
        return false;
    const QList<LineModule> &modules = options_.wholeLine->modules;
    // none_of() is also true for an empty list, so a file without modules is refused here too.
    // Past this point at least one module is polled.
    if (std::none_of(modules.cbegin(), modules.cend(), [](const LineModule &m) { return m.polled(); }))
        return refuse(tr("%1 中没有可记录的模块").arg(TypedText::path(options_.lineFile)));
    // A port on the command line wins over the one in the file, which is then not even parsed, so
    // a file naming an unusable port can still be logged.
    if (parser_.isSet(port_)) {
        const std::optional<LineOption> line = LineOption::read(parser_, port_, networkAllowance_, error_);
        if (!line)
            return false;
        options_.line = *line;
        return true;
    }
    QString wrong;
    // The parser's own reason lands in wrong and is not shown; the refusal names the file and the
    // port instead and points to --port.
    std::optional<LineOption> line = LineOption::parse(options_.wholeLine->port, wrong);
    if (!line)
        return refuse(tr("%1 中的串口 %2 无法使用：用 --port 指定")
                          .arg(TypedText::path(options_.lineFile), TypedText::quoted(options_.wholeLine->port)));
    // parse() saw only the file's text, so the network allowance from the command line has to be
    // applied in a step of its own.
    if (!line->takeNetworkAllowance(parser_, networkAllowance_, error_))
        return false;
    options_.line = *line;
    return true;
}

bool LogCommandLine::readLinePeriod()
{
    options_.period = LineCycle::BackToBack;
    if (!parser_.isSet(period_))
        return true;
    const QString text = parser_.value(period_);
    const std::optional<int> ms = CommandLine::decimal(text);
    if (!ms || *ms > LongestPeriodMs)
        return refuse(tr("--period %1：毫秒数为 0 … %2").arg(TypedText::shown(text)).arg(LongestPeriodMs));
    const milliseconds shortest = LineCycle::shortestPeriod(options_.wholeLine->modules);
    // Zero is exempt, as it asks for no fixed period. Any other value must cover a full cycle: if
    // the shortest were 850 ms, 849 would be refused and 850 taken.
    if (*ms != 0 && milliseconds(*ms) < shortest)
        return refuse(tr("--period %1：这条线路的一个周期在线路上至少要 %2 ms（0：尽快）").arg(text).arg(shortest.count()));
    options_.period = milliseconds(*ms);
    return true;
}

bool LogCommandLine::readModel()
{
    const QString text = parser_.value(model_);
    const std::optional<int> number = CommandLine::decimal(text);
    // Text that is no number and a number that is no known model both end as a null pointer and
    // share one refusal.
    const ModuleFacts::ModelId *model = number ? ModuleFacts::findModel(*number) : nullptr;
    if (!model)
        return refuse(tr("--model %1：型号为 %2").arg(TypedText::shown(text), joined(modelsLogged())));
    // The code is rebuilt from the table's number, not copied from the typed text, because later
    // lookups use it as a key. A model that exists but has no readings gets a refusal of its own.
    const QString code = QString::number(model->number);
    if (!ModelReadings::of(code))
        return refuse(tr("--model %1：%2 没有可记录的输入（型号为 %3）")
                          .arg(text, model->idText, joined(modelsLogged())));
    // From here on ModelReadings::of(options_.model) is not null; readPeriod() and main()
    // dereference it without a test.
    options_.model = code;
    return true;
}

bool LogCommandLine::readAddress()
{
    const QString text = parser_.value(address_);
    const std::optional<int> address = CommandLine::decimal(text);
    if (!address || *address < SearchSweep::FirstAddress || *address > SearchSweep::LastAddress)
        return refuse(tr("--address %1：地址为 %2 … %3")
                          .arg(TypedText::shown(text))
                          .arg(SearchSweep::FirstAddress)
                          .arg(SearchSweep::LastAddress));
    // The cast is made only after the range check; 300 would otherwise wrap to 44 and address
    // another module.
    options_.address = quint8(*address);
    return true;
}

bool LogCommandLine::readRate()
{
    const QString text = parser_.value(rate_);
    const QStringList &rates = ModelPace::of(options_.model).acceptedRates();
    // Compared as text, so a rate must be spelled exactly as in the model's list, and toInt() only
    // sees listed entries.
    if (!rates.contains(text))
        return refuse(tr("--rate %1：QLIX-%2R 的波特率为 %3")
                          .arg(TypedText::shown(text), options_.model, joined(rates)));
    options_.baud = text.toInt();
    return true;
}

bool LogCommandLine::readLatency()
{
    if (!parser_.isSet(latency_))
        return true;
    const QString text = parser_.value(latency_);
    const std::optional<int> ms = CommandLine::decimal(text);
    if (!ms || *ms < 0 || milliseconds(*ms) > LineTime::LongestLatency)
        return refuse(tr("--latency %1：毫秒数为 0 … %2").arg(TypedText::shown(text)).arg(LineTime::LongestLatency.count()));
    options_.latency = milliseconds(*ms);
    return true;
}

bool LogCommandLine::readPeriod()
{
    if (!parser_.isSet(period_)) {
        options_.period = ModelPace::of(options_.model).periodAt(options_.baud);
        return true;
    }
    const QString text = parser_.value(period_);
    const std::optional<int> ms = CommandLine::decimal(text);
    // Unlike a whole line's period, zero is refused here: a single module is polled by a timer at
    // a fixed interval.
    if (!ms || *ms < 1 || *ms > LongestPeriodMs)
        return refuse(tr("--period %1：毫秒数为 1 … %2").arg(TypedText::shown(text)).arg(LongestPeriodMs));
    // One poll at a time: a period shorter than its time on the line would skip every
    // other tick.
    const int replyLength = ModelReadings::of(options_.model)->poll(options_.address).replyLength;
    // The wait for the answer is the standard allowance plus the latency plus any network
    // allowance, and the silence after the frame is added on top. Rounding goes up: a need of 41.2
    // ms becomes 42, so 41 is refused and 42 accepted.
    const auto needed = ceil<milliseconds>(
        LineTime::roundTrip(LineTime::FrameBytes, replyLength, options_.baud, LineTime::ResponseAllowance + options_.latency +
                                                                   options_.line.networkAllowance.value_or(0ms)) +
        LineTime::silence(options_.baud));
    if (milliseconds(*ms) < needed)
        return refuse(tr("--period %1：%2 波特时一次轮询和它的应答在线路上要 %3 ms")
                          .arg(text)
                          .arg(options_.baud)
                          .arg(needed.count()));
    options_.period = milliseconds(*ms);
    return true;
}

bool LogCommandLine::readDuration()
{
    // Without --for the duration stays empty, which means logging until stopped.
    if (!parser_.isSet(for_))
        return true;
    const QString text = parser_.value(for_);
    options_.duration = durationOf(text);
    if (!options_.duration)
        return refuse(tr("--for %1：时长为 1 秒 … %2 天，写作秒数或 90s、10m、2h、1d")
                          .arg(TypedText::shown(text))
                          .arg(LongestDuration.count()));
    return true;
}

bool LogCommandLine::readOut()
{
    if (!parser_.isSet(out_)) {
        if (parser_.isSet(overwrite_))
            return refuse(tr("--overwrite 只用于 --out"));
        return true;
    }
    options_.out = parser_.value(out_);
    options_.overwrite = parser_.isSet(overwrite_);
    // An empty name stands for the standard output in the options, so a blank --out must be
    // refused or rows would go there unasked. Trimming serves this test only; the name is kept as
    // typed.
    if (options_.out.trimmed().isEmpty())
        return refuse(tr("--out：缺少文件名"));
    return true;
}

bool LogCommandLine::readRange()
{
    const QStringList &ranges = ModuleFacts::ranges2412();
    // For the other models the range stays empty, so settings() hands the decoding an empty list.
    if (options_.model != RangeModel) {
        if (parser_.isSet(range_))
            return refuse(tr("--range 只用于 2412：QLIX-%1R 的设置由模块读出或没有").arg(options_.model));
        return true;
    }
    // The panel's range box starts at the first range. A script's range is taken in any
    // spelling of either language, and decoded by its name in the language shown.
    if (!parser_.isSet(range_)) {
        options_.range = ranges.constFirst();
        return true;
    }
    const QString text = parser_.value(range_);
    const CodeTable &table = ModuleFacts::rangeTable2412();
    // The typed spelling becomes a code and the code becomes the table's text, so one range is
    // stored the same way however it was written. The code comes from this same table, hence the
    // unchecked dereference below.
    const std::optional<quint16> code = table.codeOfAnySpelling(text);
    if (!code)
        return refuse(tr("--range %1：可选 %2").arg(TypedText::shown(text), joined(ranges)));
    options_.range = *table.textOf(*code);
    return true;
}

// The result is always false, so that a reader can set the message and fail in one return
// statement.
bool LogCommandLine::refuse(const QString &message)
{
    error_ = message;
    return false;
}
