// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"
#include "app/log/logoptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// qlix-2800r-log's command line, checked whole before anything is opened: a value that
// cannot be logged as given is refused with a message that quotes it.
class LogCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(LogCommandLine)

public:
    using Outcome = CommandLine::Outcome;

    LogCommandLine();

    // arguments as main() gets them, the program first.
    [[nodiscard]] Outcome parse(const QStringList &arguments);

    [[nodiscard]] const LogOptions &options() const { return options_; }
    [[nodiscard]] const QString &error() const { return error_; }
    [[nodiscard]] QString helpText() const { return parser_.helpText(); }

private:
    [[nodiscard]] bool read();
    [[nodiscard]] bool readLine();
    [[nodiscard]] bool readLinePeriod();
    [[nodiscard]] bool readModel();
    [[nodiscard]] bool readAddress();
    [[nodiscard]] bool readRate();
    [[nodiscard]] bool readLatency();
    [[nodiscard]] bool readPeriod();
    [[nodiscard]] bool readDuration();
    [[nodiscard]] bool readOut();
    [[nodiscard]] bool readRange();
    bool refuse(const QString &message);

    QCommandLineParser parser_;
    QCommandLineOption port_;
    QCommandLineOption line_;
    QCommandLineOption model_;
    QCommandLineOption address_;
    QCommandLineOption rate_;
    QCommandLineOption period_;
    QCommandLineOption for_;
    QCommandLineOption out_;
    QCommandLineOption latency_;
    QCommandLineOption overwrite_;
    QCommandLineOption networkAllowance_;
    QCommandLineOption range_;
    LogOptions options_;
    QString error_;
};
