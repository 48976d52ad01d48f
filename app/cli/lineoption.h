// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

// The line a program without a window talks on, as its --port names it: a port number
// 1 … 9 (COM1 … COM9, mapped as the windows map them), a device path, or the virtual bus
// of the demo's simulated modules.
struct LineOption {
    Q_DECLARE_TR_FUNCTIONS(LineOption)

public:
    enum class Port { Number, Device, Virtual };

    Port port = Port::Number;
    int portNumber = 1; // Port::Number: 1 … 9, as the windows count them
    QString device;     // Port::Device

    bool operator==(const LineOption &) const = default;

    // A --port text; nothing, with the message quoting it, for a port that cannot be meant.
    [[nodiscard]] static std::optional<LineOption> parse(const QString &text, QString &error);
    // The --port text that names it again, as a line file keeps it.
    [[nodiscard]] QString text() const;
};
