// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <optional>

// The line a program without a window talks on, as its --port names it: a port number
// 1 … 9 (COM1 … COM9, mapped as the windows map them), a device path, a line behind
// Ethernet by its URL (NetLine), or the virtual bus of the demo's simulated modules.
struct LineOption {
    Q_DECLARE_TR_FUNCTIONS(LineOption)

public:
    enum class Port { Number, Device, Virtual };

    Port port = Port::Number;
    int portNumber = 1; // Port::Number: 1 … 9, as the windows count them
    QString device;     // Port::Device: a path, or a network line's URL in its one spelling
    // What a network line adds to every answer's time (--network-allowance); measured when none.
    std::optional<std::chrono::milliseconds> networkAllowance;

    bool operator==(const LineOption &) const = default;

    // A --port text; nothing, with the message quoting it, for a port that cannot be meant.
    [[nodiscard]] static std::optional<LineOption> parse(const QString &text, QString &error);
    // The --port text that names it again, as a line file keeps it.
    [[nodiscard]] QString text() const;
    // The --port and --network-allowance a program's parser was given.
    [[nodiscard]] static std::optional<LineOption> read(const QCommandLineParser &parser, const QCommandLineOption &port,
                                                        const QCommandLineOption &networkAllowance, QString &error);
    // The --network-allowance given, if any; false, with the message, for one out of range.
    [[nodiscard]] bool takeNetworkAllowance(const QCommandLineParser &parser, const QCommandLineOption &option,
                                            QString &error);
};
