// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"
#include "app/scan/scanoptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// qlix-2800r-scan's command line, checked whole before anything is opened: a value that
// cannot be searched as given is refused with a message that quotes it.
class ScanCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(ScanCommandLine)

public:
    using Outcome = CommandLine::Outcome;

    ScanCommandLine();

    // arguments as main() gets them, the program first.
    [[nodiscard]] Outcome parse(const QStringList &arguments);

    [[nodiscard]] const ScanOptions &options() const { return options_; }
    [[nodiscard]] const QString &error() const { return error_; }
    [[nodiscard]] QString helpText() const { return parser_.helpText(); }

private:
    [[nodiscard]] bool read();
    [[nodiscard]] bool readPort();
    [[nodiscard]] bool readRates();
    [[nodiscard]] bool readAddresses();
    [[nodiscard]] bool readWait();
    [[nodiscard]] bool readFirstByte();
    [[nodiscard]] bool readFormat();
    [[nodiscard]] bool readSaveLine();
    bool refuse(const QString &message);

    QCommandLineParser parser_;
    QCommandLineOption port_;
    QCommandLineOption rates_;
    QCommandLineOption from_;
    QCommandLineOption to_;
    QCommandLineOption wait_;
    QCommandLineOption quick_;
    QCommandLineOption firstByte_;
    QCommandLineOption networkAllowance_;
    QCommandLineOption format_;
    QCommandLineOption saveLine_;
    ScanOptions options_;
    QString error_;
};
