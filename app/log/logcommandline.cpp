#include "app/log/logcommandline.h"

#include "app/commandline.h"
#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/linetime.h"
#include "link/typedtext.h"
#include "panels/frame/panelmodel.h"
#include "readings/modelreadings.h"
#include "search/searchsweep.h"

#include <QRegularExpression>

#include <array>
#include <utility>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

constexpr int LongestPeriodMs = 3'600'000;
constexpr days LongestDuration{3650};
const QString RangeModel = QStringLiteral("2412"); // the one model whose range is not stored in it

const QString Description = QStringLiteral(
    "不开窗口，长时间记录一个 QLIX 模块的读数：与该型号测试窗口的“读    取”相同，每个周期发同一个轮询，\n"
    "用同样的方法解读应答，每个有效应答写一行 CSV（时间、秒数，每个通道的显示、数值、单位、原始值），\n"
    "写到 --out 给出的文件（带字节顺序标记），或标准输出。开始时先读窗口打开时读的设置（2418 的量程、\n"
    "2424 的热偶类型）。端口出错时报告一次，每 3 秒重试打开。收到 SIGINT 或 SIGTERM 时写完并结束，\n"
    "结束时在标准错误上印出轮询、应答、无应答和各类错误的次数。\n"
    "退出状态：0 有读数，1 一次有效应答也没有，2 参数有误，3 记录无法写入。\n"
    "\n"
    "Logs the readings of one QLIX module for a long time without a window: every period the same\n"
    "poll as the read of its model's panel, the reply decoded as the panel decodes it, and one CSV row\n"
    "per valid reply (time, seconds, and per channel the text shown, number, unit and raw register),\n"
    "to the file of --out (with a byte-order mark) or to standard output. It first reads what the panel\n"
    "reads when it opens (the 2418's ranges, the 2424's thermocouple types). A port failure is reported\n"
    "once and the port opened again every 3 s. SIGINT or SIGTERM ends it with every row written; at the\n"
    "end the counts of polls, replies, silences and errors by kind go to standard error.\n"
    "Exit status: 0 readings logged, 1 no valid reply at all, 2 a bad argument, 3 the rows cannot be written.");

QString joined(const QStringList &texts)
{
    return texts.join(QStringLiteral("、"));
}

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
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})([smhd]?)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    static const std::array<std::pair<QChar, seconds>, 4> units{{{u's', 1s}, {u'm', 1min}, {u'h', 1h}, {u'd', days(1)}}};
    const QString unit = match.captured(2);
    seconds each = 1s;
    for (const auto &[letter, length] : units) {
        if (unit == letter)
            each = length;
    }
    const seconds length = match.captured(1).toLongLong() * each;
    if (length < 1s || length > LongestDuration)
        return std::nullopt;
    return length;
}

} // namespace

LogCommandLine::LogCommandLine()
    : port_(QStringLiteral("port"),
            QStringLiteral("串口号 1 … 9（COM1 … COM9，与测试配置软件的对应相同）、设备路径，或 virtual：演示用的虚拟总线，"
                           "按真实时间应答。必须给出。\n"
                           "Port number 1 … 9 (COM1 … COM9, mapped as the tool maps them), a device path, or virtual: "
                           "the demo's virtual bus, answering in real time. Required."),
            QStringLiteral("N|DEVICE|virtual"))
    , model_(QStringLiteral("model"),
             QStringLiteral("模块型号：%1。必须给出。\nThe module's model: %1. Required.").arg(joined(modelsLogged())),
             QStringLiteral("MODEL"))
    , address_(QStringLiteral("address"),
               QStringLiteral("模块地址，1 … 254。必须给出。\nThe module's address, 1 … 254. Required."),
               QStringLiteral("A"))
    , rate_(QStringLiteral("rate"),
            QStringLiteral("模块的波特率，该型号的窗口接受的一个（%1；2424 没有 28800）。必须给出。\n"
                           "The module's rate, one its model's panel takes (%1; the 2424 has no 28800). Required.")
                .arg(joined(BaudCode::nineRates())),
            QStringLiteral("RATE"))
    , period_(QStringLiteral("period"),
              QStringLiteral("每 MS 毫秒轮询一次，不短于一次轮询和它的应答在线路上的时间。默认与窗口相同"
                             "（1200、2400 波特时 200 或 500 ms，其他 100、200 或 500 ms，按型号）。\n"
                             "Poll every MS milliseconds, no less than a poll and its reply take on the line. Default: "
                             "as the panel (by model 200 or 500 ms at 1200 and 2400 baud, 100, 200 or 500 ms otherwise)."),
              QStringLiteral("MS"))
    , for_(QStringLiteral("for"),
           QStringLiteral("记录这么久后结束：秒数，或带单位 s、m、h、d，例如 90s、10m、2h、1d。默认一直记录，直到被停止。\n"
                          "End after this long: seconds, or with a unit s, m, h or d, as in 90s, 10m, 2h, 1d. "
                          "Default: until stopped."),
           QStringLiteral("DURATION"))
    , out_(QStringLiteral("out"),
           QStringLiteral("把行写进这个 CSV 文件（RFC 4180，UTF-8，带字节顺序标记；已有的文件被覆盖）。默认写到标准输出，"
                          "不带字节顺序标记。\n"
                          "Write the rows to this CSV file (RFC 4180, UTF-8 with a byte-order mark; an existing file is "
                          "replaced). Default: standard output, without the mark."),
           QStringLiteral("FILE.csv"))
    , range_(QStringLiteral("range"),
             QStringLiteral("只用于 2412：解读用的量程，%1 之一（模块不保存量程）。默认 %2，与窗口的量程框相同。\n"
                            "The 2412 only: the range its readings are scaled by, one of %1 (the module keeps none). "
                            "Default %2, as the panel's range box.")
                 .arg(joined(ModuleFacts::ranges2412()), ModuleFacts::ranges2412().constFirst()),
             QStringLiteral("TEXT"))
{
    CommandLine::addStandardOptions(parser_);
    parser_.setApplicationDescription(Description);
    parser_.addOptions({port_, model_, address_, rate_, period_, for_, out_, range_});
}

LogCommandLine::Outcome LogCommandLine::parse(const QStringList &arguments)
{
    options_ = {};
    error_.clear();
    const Outcome outcome = CommandLine::parseOwnValues(
        parser_, arguments, {&port_, &model_, &address_, &rate_, &period_, &for_, &out_, &range_}, error_);
    return outcome == Outcome::Run && !read() ? Outcome::Error : outcome;
}

bool LogCommandLine::read()
{
    for (const QCommandLineOption *required : {&port_, &model_, &address_, &rate_}) {
        if (!parser_.isSet(*required))
            return refuse(QStringLiteral("缺少 --%1").arg(required->names().constFirst()));
    }
    const std::optional<LineOption> line = LineOption::parse(parser_.value(port_), error_);
    if (!line)
        return false;
    options_.line = *line;
    // The rate, the period and the range are checked against the model, so it comes first.
    return readModel() && readAddress() && readRate() && readPeriod() && readDuration() && readOut() && readRange();
}

bool LogCommandLine::readModel()
{
    const QString text = parser_.value(model_);
    const std::optional<int> number = CommandLine::decimal(text);
    const ModuleFacts::ModelId *model = number ? ModuleFacts::findModel(*number) : nullptr;
    if (!model)
        return refuse(QStringLiteral("--model %1：型号为 %2").arg(TypedText::shown(text), joined(modelsLogged())));
    const QString code = QString::number(model->number);
    if (!ModelReadings::of(code))
        return refuse(QStringLiteral("--model %1：%2 没有可记录的输入（型号为 %3）")
                          .arg(text, model->idText, joined(modelsLogged())));
    options_.model = code;
    return true;
}

bool LogCommandLine::readAddress()
{
    const QString text = parser_.value(address_);
    const std::optional<int> address = CommandLine::decimal(text);
    if (!address || *address < SearchSweep::FirstAddress || *address > SearchSweep::LastAddress)
        return refuse(QStringLiteral("--address %1：地址为 %2 … %3")
                          .arg(TypedText::shown(text))
                          .arg(SearchSweep::FirstAddress)
                          .arg(SearchSweep::LastAddress));
    options_.address = quint8(*address);
    return true;
}

bool LogCommandLine::readRate()
{
    const QString text = parser_.value(rate_);
    const QStringList &rates = PanelModel::of(options_.model).acceptedRates();
    if (!rates.contains(text))
        return refuse(QStringLiteral("--rate %1：QLIX-%2R 的波特率为 %3")
                          .arg(TypedText::shown(text), options_.model, joined(rates)));
    options_.baud = text.toInt();
    return true;
}

bool LogCommandLine::readPeriod()
{
    if (!parser_.isSet(period_)) {
        options_.period = PanelModel::of(options_.model).periodAt(options_.baud);
        return true;
    }
    const QString text = parser_.value(period_);
    const std::optional<int> ms = CommandLine::decimal(text);
    if (!ms || *ms < 1 || *ms > LongestPeriodMs)
        return refuse(QStringLiteral("--period %1：毫秒数为 1 … %2").arg(TypedText::shown(text)).arg(LongestPeriodMs));
    // One poll at a time: a period shorter than its time on the line would skip every
    // other tick.
    const int replyLength = ModelReadings::of(options_.model)->poll(options_.address).replyLength;
    const auto needed = ceil<milliseconds>(LineTime::roundTrip(LineTime::FrameBytes, replyLength, options_.baud) +
                                           LineTime::silence(options_.baud));
    if (milliseconds(*ms) < needed)
        return refuse(QStringLiteral("--period %1：%2 波特时一次轮询和它的应答在线路上要 %3 ms")
                          .arg(text)
                          .arg(options_.baud)
                          .arg(needed.count()));
    options_.period = milliseconds(*ms);
    return true;
}

bool LogCommandLine::readDuration()
{
    if (!parser_.isSet(for_))
        return true;
    const QString text = parser_.value(for_);
    options_.duration = durationOf(text);
    if (!options_.duration)
        return refuse(QStringLiteral("--for %1：时长为 1 秒 … %2 天，写作秒数或 90s、10m、2h、1d")
                          .arg(TypedText::shown(text))
                          .arg(LongestDuration.count()));
    return true;
}

bool LogCommandLine::readOut()
{
    if (!parser_.isSet(out_))
        return true;
    options_.out = parser_.value(out_);
    if (options_.out.trimmed().isEmpty())
        return refuse(QStringLiteral("--out：缺少文件名"));
    return true;
}

bool LogCommandLine::readRange()
{
    const QStringList &ranges = ModuleFacts::ranges2412();
    if (options_.model != RangeModel) {
        if (parser_.isSet(range_))
            return refuse(QStringLiteral("--range 只用于 2412：QLIX-%1R 的设置由模块读出或没有").arg(options_.model));
        return true;
    }
    // The panel's range box starts at the first range.
    options_.range = parser_.isSet(range_) ? parser_.value(range_) : ranges.constFirst();
    if (!ranges.contains(options_.range))
        return refuse(QStringLiteral("--range %1：可选 %2").arg(TypedText::shown(options_.range), joined(ranges)));
    return true;
}

bool LogCommandLine::refuse(const QString &message)
{
    error_ = message;
    return false;
}
