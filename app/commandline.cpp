// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "lang/language.h"
#include "link/linetime.h"
#include "link/typedtext.h"

#include "qlixversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace CommandLine {
namespace {

// Parses, answers and refuses the arguments the programs share. A windowed program calls
// answerWithoutDisplay() first, which works on a short-lived application object, and
// parseOptionsOnly() later on the real one; a program with values of its own calls
// parseOwnValues(), which returns an Outcome instead of ending the program. These ways share
// parseError(), strayArguments() and checkLanguage(), so one mistake gets one wording. The names
// below must match the options addStandardOptions() registers, since isSet() looks them up by
// name.
const QString Help = QStringLiteral("help");
const QString HelpAll = QStringLiteral("help-all");
const QString Version = QStringLiteral("version");
const QString Lang = QString::fromLatin1(Language::Option);

// --lang takes en or zh; it was read before the parser ran.
std::optional<QString> checkLanguage(const QCommandLineParser &parser)
{
    if (!parser.isSet(Lang))
        return std::nullopt;
    const QString value = parser.value(Lang);
    if (value == QLatin1String(Language::ChineseValue) || value == QLatin1String(Language::EnglishValue))
        return std::nullopt;
    return QCoreApplication::translate("CommandLine", "--lang %1：只能是 zh 或 en").arg(TypedText::shown(value));
}

// The options the window toolkit takes for itself (QGuiApplication, QApplication, X11).
bool toolkitOption(const QString &name)
{
    static const QStringList names{
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("reverse"), QStringLiteral("session"),
        QStringLiteral("display"), QStringLiteral("geometry"), QStringLiteral("style"), QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"), QStringLiteral("qmljsdebugger"), QStringLiteral("nograb"),
        QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("name"), QStringLiteral("title"),
        QStringLiteral("visual"), QStringLiteral("ncols"), QStringLiteral("cmap"), QStringLiteral("fn"),
        QStringLiteral("font"), QStringLiteral("bg"), QStringLiteral("background"), QStringLiteral("fg"),
        QStringLiteral("foreground"), QStringLiteral("btn"), QStringLiteral("button"), QStringLiteral("im"),
        QStringLiteral("inputstyle"), QStringLiteral("qdevicepixelratio"), QStringLiteral("testability")};
    return names.contains(name);
}

// No positional argument, then the program's own check.
std::optional<QString> checkArguments(const QCommandLineParser &parser, Check check)
{
    if (!parser.positionalArguments().isEmpty())
        return strayArguments(parser);
    // A program without a check passes a null pointer, which counts as nothing wrong.
    return check ? check(parser) : std::nullopt;
}

} // namespace

void nameProgram(const QString &name)
{
    // The name is also the prefix fail() puts before each message.
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(QlixVersion));
}

void addStandardOptions(QCommandLineParser &parser)
{
    parser.addHelpOption();
    parser.addVersionOption();
    // The last argument names the value and thereby makes --lang take one; without it the parser
    // would treat the option as a plain switch.
    parser.addOption({Lang, QCoreApplication::translate("CommandLine", "界面语言：zh 中文（默认）或 en 英语。"),
                      QStringLiteral("zh|en")});
}

bool speak(QCoreApplication &app, int argc, char *argv[])
{
    // Reads the raw argv instead of a parser, because the option descriptions are translated while
    // a parser is being filled, and by then the language must be installed.
    return Language::install(app, Language::fromArguments(argc, argv));
}

void answerWithoutDisplay(int argc, char *argv[], Describe describe, Check check)
{
    if (argc < 2)
        return; // nothing to answer: a plain start costs nothing more
    // QCoreApplication may take arguments it knows out of argv; the toolkit gets them all.
    int count = argc;
    // The range runs to argc + 1 to copy the null pointer that ends argv as well. The application
    // object keeps using count and this array, so both are declared before it and outlive it.
    std::vector<char *> arguments(argv, argv + argc + 1);
    QCoreApplication early(count, arguments.data());
    speak(early, argc, argv);
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        // What is wrong with the arguments is refused here, so that it is named and ends
        // with BadArguments also where no display could be opened; unless the toolkit
        // may know an option the program does not.
        const QStringList unknown = parser.unknownOptionNames();
        // none_of() is true for an empty list, so a failure without unknown names, such as a
        // missing value, ends the program here too. One name the toolkit may know is enough to
        // leave the whole error to the later parse.
        if (std::none_of(unknown.cbegin(), unknown.cend(), toolkitOption))
            std::exit(fail(parseError(parser)));
        return;
    }
    if (parser.isSet(HelpAll))
        return;
    // process() prints and exits, so the checks below are not reached: --help together with a
    // wrong --lang value still prints the help.
    if (parser.isSet(Help) || parser.isSet(Version))
        parser.process(QCoreApplication::arguments());
    if (const std::optional<QString> error = checkLanguage(parser))
        std::exit(fail(*error));
    if (const std::optional<QString> error = checkArguments(parser, check))
        std::exit(fail(*error));
}

std::optional<QString> parse(QCommandLineParser &parser)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments))
        return parseError(parser);
    // Qt's process() prints the help or the version and exits; its own handling of errors
    // would exit with status 1, hence the parse first.
    for (const QString &answered : {Help, HelpAll, Version}) {
        if (parser.isSet(answered))
            parser.process(arguments);
    }
    // Reached only when none of the three was given, as process() does not return for them.
    return checkLanguage(parser);
}

std::optional<QString> parseOptionsOnly(QCommandLineParser &parser, Check check)
{
    // The order decides which message appears when several things are wrong: Qt's parse errors,
    // then --lang, then extra arguments, then the program's own check.
    if (std::optional<QString> error = parse(parser))
        return error;
    return checkArguments(parser, check);
}

QString parseError(const QCommandLineParser &parser)
{
    QString message = parser.errorText();
    // The longest first, so that a shorter name inside a longer one leaves it whole.
    QStringList unknown = parser.unknownOptionNames();
    std::sort(unknown.begin(), unknown.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : std::as_const(unknown))
        message.replace(name, TypedText::shown(name));
    return message;
}

QString strayArguments(const QCommandLineParser &parser)
{
    return QCoreApplication::translate("CommandLine", "多余的参数：%1")
        .arg(TypedText::shown(parser.positionalArguments().join(QLatin1Char(' '))));
}

Outcome parseOwnValues(QCommandLineParser &parser, const QStringList &arguments,
                       std::initializer_list<const QCommandLineOption *> once, QString &error)
{
    if (!parser.parse(arguments)) {
        error = parseError(parser);
        return Outcome::Error;
    }
    // Asked before the extra arguments, --lang and repeats are looked at, so "--help extra" gives
    // Help and not Error.
    if (parser.isSet(Help) || parser.isSet(HelpAll))
        return Outcome::Help;
    if (parser.isSet(Version))
        return Outcome::Version;
    if (!parser.positionalArguments().isEmpty()) {
        error = strayArguments(parser);
        return Outcome::Error;
    }
    if (std::optional<QString> wrong = checkLanguage(parser)) {
        error = *wrong;
        return Outcome::Error;
    }
    for (const QCommandLineOption *option : once) {
        const QString name = option->names().constFirst();
        // optionNames() has one entry for each time an option was given: an option written twice
        // counts 2 and is refused, one left out counts 0 and passes.
        if (parser.optionNames().count(name) > 1) {
            error = QCoreApplication::translate("CommandLine", "--%1 只能给一次").arg(name);
            return Outcome::Error;
        }
    }
    return Outcome::Run;
}

std::optional<int> decimal(const QString &text)
{
    // Nine digits at most keep toInt() from overflowing: 999999999 still fits a 32-bit int, while
    // some ten-digit numbers would not. Leading zeros are accepted, so "007" gives 7; an empty
    // text gives nothing.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch() ? std::optional<int>(text.toInt()) : std::nullopt;
}

// The upper limit in the help text comes from the same constant networkAllowance() tests against,
// so the two cannot drift apart.
QCommandLineOption networkAllowanceOption()
{
    return {QStringLiteral("network-allowance"),
            QCoreApplication::translate("CommandLine",
                                        "网络线路（tcp://、rfc2217://、mbtcp://）在每次应答时间上加的网络延迟，固定为 MS 毫秒"
                                        "（0 … %1）；不给时按最近的应答测得。")
                .arg(LineTime::LongestNetworkAllowance.count()),
            QStringLiteral("MS")};
}

std::optional<std::chrono::milliseconds> networkAllowance(const QString &text, QString &error)
{
    const std::optional<int> ms = decimal(text);
    // Only the upper limit needs a test, since decimal() lets no sign through and so gives no
    // negative number. 0 is a valid value, distinct from no allowance at all.
    if (ms && *ms <= LineTime::LongestNetworkAllowance.count())
        return std::chrono::milliseconds(*ms);
    error = QCoreApplication::translate("CommandLine", "--network-allowance %1：毫秒数为 0 … %2")
                .arg(TypedText::shown(text))
                .arg(LineTime::LongestNetworkAllowance.count());
    return std::nullopt;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    // Returns the status and leaves the ending to the caller; answerWithoutDisplay(), which has no
    // result to pass on, wraps the call in std::exit().
    return BadArguments;
}

} // namespace CommandLine
