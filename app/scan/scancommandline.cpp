// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scan/scancommandline.h"

#include "app/commandline.h"
#include "link/baudcodes.h"
#include "link/typedtext.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

using namespace std::chrono_literals;

namespace {

// Both limits are inclusive. The help text of --first-byte spells out its 1 … 1000, so it has to
// change together with LongestFirstByteMs.
constexpr int LongestWaitMs = 60'000;
constexpr int LongestFirstByteMs = 1'000;
const QString AllRates = QStringLiteral("all");

using CommandLine::decimal;

// The separator of a list in a message.
QString listed(const QStringList &items)
{
    return items.join(ScanCommandLine::tr("、"));
}

} // namespace

ScanCommandLine::ScanCommandLine()
    : port_(QStringLiteral("port"),
            tr("串口号 1 … 9（COM1 … COM9，与测试配置软件的对应相同）、设备路径、网络线路的 URL"
                 "（tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]），或 virtual：演示用的虚拟总线，"
                 "按真实时间应答。默认 1。"),
            QStringLiteral("N|DEVICE|URL|virtual"), QStringLiteral("1"))
    , rates_(QStringLiteral("rates"),
             tr("要搜索的波特率，用逗号分开：先搜第一个，再按升序搜其余的；all 为窗口搜索的八个，9600 在先。"
                  "28800 不在其中，须写出（改到 28800 的模块只有这样才能找到）。默认 all。"),
             QStringLiteral("all|RATE,..."), AllRates)
    , from_(QStringLiteral("from"), tr("第一个地址，1 … 254，默认 1。"), QStringLiteral("A"), QStringLiteral("1"))
    , to_(QStringLiteral("to"), tr("最后一个地址，1 … 254，默认 254。"), QStringLiteral("B"), QStringLiteral("254"))
    , wait_(QStringLiteral("wait"), tr("每个地址等待 MS 毫秒（不短于一次查询和应答在线路上的时间）。"),
            QStringLiteral("MS"))
    , quick_(QStringLiteral("quick"),
             tr("快速搜索：每个地址只等查询在线路上的时间、3.5 个字符的间隔和模块开始应答的时间"
                  "（--first-byte）；已开始应答的模块有完整的应答时间。应答更晚的模块其地址会按它的延迟重新查询，"
                  "本波特率其余的地址按 40 ms 等待，所以仍能找到。八个波特率约 90 秒。"))
    , firstByte_(QStringLiteral("first-byte"), tr("快速搜索时模块开始应答的时间，1 … 1000 毫秒，默认 20。"),
                 QStringLiteral("MS"))
    , networkAllowance_(CommandLine::networkAllowanceOption())
    , format_(QStringLiteral("format"), tr("输出格式：table（对齐的列）、csv（RFC 4180，UTF-8）或 json。默认 table。"),
              QStringLiteral("table|csv|json"), QStringLiteral("table"))
    , saveLine_(QStringLiteral("save-line"),
                tr("把找到的模块写成线路文件（*.qlixline），主窗口的“打开线路…”和 qlix-2800r-log --line 读它。"
                   "只在搜索完成时写；写不成时已有的同名文件不变，程序以状态 2 结束。"),
                QStringLiteral("FILE"))
{
    CommandLine::addStandardOptions(parser_);
    parser_.setApplicationDescription(
        tr("在 RS-485 总线上搜索 QLIX 模块，不开窗口，与测试配置软件的“搜    索”相同：每个地址发一次识别查询\n"
             "（功能码 3，寄存器 0 … 15），先用第一个波特率，再按升序用其余的，每个地址等待的时间与窗口相同。\n"
             "找到的模块（型号、地址、波特率）印在标准输出上，进度印在标准错误上。\n"
             "退出状态：0 找到模块，1 没有找到，2 端口出错或参数有误。"));
    parser_.addOptions({port_, rates_, from_, to_, wait_, quick_, firstByte_, networkAllowance_, format_, saveLine_});
}

// Options and error are reset first, so a second call starts from the defaults again and keeps
// nothing of the one before.
ScanCommandLine::Outcome ScanCommandLine::parse(const QStringList &arguments)
{
    options_ = {};
    error_.clear();
    // The list repeats the options given to addOptions() in the constructor; a new option belongs
    // in both.
    const Outcome outcome = CommandLine::parseOwnValues(
        parser_, arguments,
        {&port_, &rates_, &from_, &to_, &wait_, &quick_, &firstByte_, &networkAllowance_, &format_, &saveLine_}, error_);
    // Values are read only when there is a scan to run, so a request for help or the version is
    // answered even beside a value that read() would refuse.
    return outcome == Outcome::Run && !read() ? Outcome::Error : outcome;
}

bool ScanCommandLine::read()
{
    // The wait is checked against the rates, so they come first.
    return readPort() && readRates() && readAddresses() && readWait() && readFormat() && readSaveLine();
}

bool ScanCommandLine::readSaveLine()
{
    if (!parser_.isSet(saveLine_))
        return true;
    // The name is kept as typed; trimming only serves to refuse one that is empty or all spaces.
    options_.saveLine = parser_.value(saveLine_);
    if (options_.saveLine.trimmed().isEmpty())
        return refuse(tr("--save-line：缺少文件名"));
    return true;
}

bool ScanCommandLine::readPort()
{
    // LineOption::read() is given error_ to fill in, so a failure here does not go through
    // refuse().
    const std::optional<LineOption> line = LineOption::read(parser_, port_, networkAllowance_, error_);
    if (line)
        options_.line = *line;
    return line.has_value();
}

bool ScanCommandLine::readRates()
{
    const QString text = parser_.value(rates_);
    // Leaves options_.rates at the default parse() has just reset it to.
    if (text == AllRates)
        return true;
    QList<int> rates;
    // split() keeps empty parts, so "9600," is refused for its empty second entry. Rates are
    // compared as text, so only a listed spelling gets as far as toInt().
    for (const QString &rate : text.split(QLatin1Char(','))) {
        if (!BaudCode::nineRates().contains(rate))
            return refuse(tr("--rates %1：%2不是搜索的波特率（%3，或 all）")
                              .arg(TypedText::shown(text), TypedText::quoted(rate), listed(BaudCode::nineRates())));
        if (rates.contains(rate.toInt()))
            return refuse(tr("--rates %1：%2 给了两次").arg(TypedText::shown(text), rate));
        rates << rate.toInt();
    }
    // The order typed is kept, because the first rate is the one searched first.
    options_.rates = rates;
    return true;
}

// Defaults pass through the same checks as typed values. Equal ends are allowed: --from 5 --to 5
// searches one address.
bool ScanCommandLine::readAddresses()
{
    int range[2] = {0, 0};
    const QCommandLineOption *options[2] = {&from_, &to_};
    for (int i = 0; i < 2; ++i) {
        const QString text = parser_.value(*options[i]);
        // The range is checked on the int, before the casts to quint8 at the end: 300 would
        // otherwise narrow to 44 and search the wrong address.
        const std::optional<int> address = decimal(text);
        if (!address || *address < SearchSweep::FirstAddress || *address > SearchSweep::LastAddress)
            return refuse(tr("--%1 %2：地址为 %3 … %4")
                              .arg(options[i]->names().constFirst(), TypedText::shown(text))
                              .arg(SearchSweep::FirstAddress)
                              .arg(SearchSweep::LastAddress));
        range[i] = *address;
    }
    if (range[0] > range[1])
        return refuse(tr("--from %1 大于 --to %2").arg(range[0]).arg(range[1]));
    options_.from = quint8(range[0]);
    options_.to = quint8(range[1]);
    return true;
}

// Picks one of three paces: the default when neither --wait nor --quick is given, a fixed wait, or
// a quick scan. Combinations that contradict each other are refused rather than one option being
// silently dropped.
bool ScanCommandLine::readWait()
{
    const bool quick = parser_.isSet(quick_);
    if (parser_.isSet(firstByte_) && !quick)
        return refuse(tr("--first-byte 只用于 --quick"));
    // Without --quick the default pace in options_ stands; with it, readFirstByte() sets the pace
    // and its verdict is returned.
    if (!parser_.isSet(wait_))
        return !quick || readFirstByte();
    if (quick)
        return refuse(tr("--wait 与 --quick 只能选一个"));
    const QString text = parser_.value(wait_);
    const std::optional<int> ms = decimal(text);
    if (!ms || *ms < 1 || *ms > LongestWaitMs)
        return refuse(tr("--wait %1：毫秒数为 1 … %2").arg(TypedText::shown(text)).arg(LongestWaitMs));
    const std::chrono::milliseconds wait(*ms);
    // The slowest rate needs the longest.
    const int slowest = *std::min_element(options_.rates.cbegin(), options_.rates.cend());
    // One wait serves all the rates, so it is held to the slowest: --rates 28800,9600 is checked
    // against 9600, though 28800 is searched first. A wait exactly as long as needed is accepted.
    if (const auto needed = SearchPace::shortest(slowest); wait < needed)
        return refuse(tr("--wait %1：%2 波特时一次查询和它的应答在线路上要 %3 ms")
                          .arg(text)
                          .arg(slowest)
                          .arg(needed.count()));
    options_.pace = SearchPace::fixed(wait);
    return true;
}

// Reached only when --quick is given and --wait is not.
bool ScanCommandLine::readFirstByte()
{
    if (!parser_.isSet(firstByte_)) {
        // With no time given, the default argument of SearchPace::quick() applies.
        options_.pace = SearchPace::quick();
        return true;
    }
    const QString text = parser_.value(firstByte_);
    const std::optional<int> ms = decimal(text);
    if (!ms || *ms < 1 || *ms > LongestFirstByteMs)
        return refuse(tr("--first-byte %1：毫秒数为 1 … %2").arg(TypedText::shown(text)).arg(LongestFirstByteMs));
    options_.pace = SearchPace::quick(std::chrono::milliseconds(*ms));
    return true;
}

// The names are matched exactly, so "CSV" is refused. The table serves both the match and the list
// in the message; a new format is added here and in the option's help text.
bool ScanCommandLine::readFormat()
{
    static const std::pair<QString, ScanOptions::Format> formats[] = {
        {QStringLiteral("table"), ScanOptions::Format::Table},
        {QStringLiteral("csv"), ScanOptions::Format::Csv},
        {QStringLiteral("json"), ScanOptions::Format::Json},
    };
    const QString text = parser_.value(format_);
    QStringList names;
    for (const auto &[name, format] : formats) {
        if (name == text) {
            options_.format = format;
            return true;
        }
        // Collected while searching, so the list is complete by the time no name has matched.
        names << name;
    }
    return refuse(tr("--format %1：可选 %2").arg(TypedText::shown(text), listed(names)));
}

// Always returns false, so that a check can record its message and fail in one return statement.
// The && chain in read() then stops, and the first refusal is the one reported.
bool ScanCommandLine::refuse(const QString &message)
{
    error_ = message;
    return false;
}
