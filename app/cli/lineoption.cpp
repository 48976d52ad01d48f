// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/lineoption.h"

#include "app/commandline.h"
#include "link/netline.h"
#include "link/portfactory.h"
#include "link/typedtext.h"

namespace {
// Turns a --port text into a LineOption and back again. read() hands the parser's value to
// parse(), which tries the fixed word first, then a decimal number, then a URL, and takes whatever
// is left as a device; read() then adds the network allowance. text() gives back the word, number
// or device, but not the allowance.
const QString Virtual = QStringLiteral("virtual");
} // namespace

QString LineOption::text() const
{
    switch (port) {
    case Port::Virtual:
        return Virtual;
    case Port::Number:
        return QString::number(portNumber);
    case Port::Device:
        break;
    }
    return device;
}

std::optional<LineOption> LineOption::parse(const QString &text, QString &error)
{
    if (text == Virtual)
        return LineOption{Port::Virtual, 1, {}, {}};
    // Digits are settled before a device is considered: "12" is refused as a port number out of
    // range, not taken for a path, while "-1" or a ten-digit text gets nothing from decimal() and
    // goes on to the tests below.
    if (const std::optional<int> number = CommandLine::decimal(text)) {
        if (*number < 1 || *number > PortFactory::PortNumbers) {
            error = tr("--port %1：串口号为 1 … %2").arg(TypedText::shown(text)).arg(PortFactory::PortNumbers);
            return std::nullopt;
        }
        return LineOption{Port::Number, *number, {}, {}};
    }
    if (NetLine::isUrl(text)) {
        const std::variant<NetLine, QString> line = NetLine::parse(text);
        if (const QString *why = std::get_if<QString>(&line)) {
            error = tr("--port：%1").arg(*why);
            return std::nullopt;
        }
        // Stores the url() of the parsed line instead of the typed text, so operator== compares
        // that form.
        return LineOption{Port::Device, 1, std::get<NetLine>(line).url(), {}};
    }
    if (text.trimmed().isEmpty()) {
        error = tr("--port：缺少串口号或设备");
        return std::nullopt;
    }
    return LineOption{Port::Device, 1, text, {}};
}

std::optional<LineOption> LineOption::read(const QCommandLineParser &parser, const QCommandLineOption &port,
                                           const QCommandLineOption &networkAllowance, QString &error)
{
    std::optional<LineOption> line = parse(parser.value(port), error);
    if (line && !line->takeNetworkAllowance(parser, networkAllowance, error))
        return std::nullopt;
    return line;
}

bool LineOption::takeNetworkAllowance(const QCommandLineParser &parser, const QCommandLineOption &option, QString &error)
{
    // A missing option is a success that leaves networkAllowance empty; only a text that was given
    // and refused returns false.
    if (!parser.isSet(option))
        return true;
    networkAllowance = CommandLine::networkAllowance(parser.value(option), error);
    return networkAllowance.has_value();
}
