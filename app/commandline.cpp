#include "app/commandline.h"

#include "qlixversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace CommandLine {

void nameProgram(const QString &name)
{
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(QlixVersion));
}

void addStandardOptions(QCommandLineParser &parser)
{
    parser.addHelpOption();
    parser.addVersionOption();
}

std::optional<QString> parse(QCommandLineParser &parser)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments))
        return parser.errorText();
    // Qt's process() prints the help or the version and exits; its own handling of errors
    // would exit with status 1, hence the parse first.
    for (const QString &answered : {QStringLiteral("help"), QStringLiteral("help-all"), QStringLiteral("version")}) {
        if (parser.isSet(answered))
            parser.process(arguments);
    }
    return std::nullopt;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    return BadArguments;
}

} // namespace CommandLine
