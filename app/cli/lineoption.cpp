// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/lineoption.h"

#include "app/commandline.h"
#include "link/portfactory.h"
#include "link/typedtext.h"

namespace {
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
        return LineOption{Port::Virtual, 1, {}};
    if (const std::optional<int> number = CommandLine::decimal(text)) {
        if (*number < 1 || *number > PortFactory::PortNumbers) {
            error = tr("--port %1：串口号为 1 … %2").arg(TypedText::shown(text)).arg(PortFactory::PortNumbers);
            return std::nullopt;
        }
        return LineOption{Port::Number, *number, {}};
    }
    if (text.trimmed().isEmpty()) {
        error = tr("--port：缺少串口号或设备");
        return std::nullopt;
    }
    return LineOption{Port::Device, 1, text};
}
