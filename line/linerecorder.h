// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linemodule.h"
#include "readings/channelreading.h"
#include "readings/csvrecording.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A whole line's readings in one CSV in long form: one row per channel of every valid reply,
// with the time (ISO 8601 with its offset), the spreadsheet's date and time, and the module
// (name, model, address, rate), the channel, the text shown, the number, its unit and the
// raw register. A cycle's rows go out at its end in one write; a write that fails takes back
// what it left, so that every row before it stays whole, and ends the recording.
class LineRecorder
{
    Q_DECLARE_TR_FUNCTIONS(LineRecorder)

public:
    using Existing = CsvRecording::Existing;

    LineRecorder();
    ~LineRecorder();

    [[nodiscard]] Existing existing(const QString &path) const;
    // As ReadingRecorder's: nothing when started, otherwise the message naming the file.
    [[nodiscard]] std::optional<QString> startFile(const QString &path);
    [[nodiscard]] std::optional<QString> appendToFile(const QString &path);
    [[nodiscard]] std::optional<QString> startStandardOutput();

    // The rows of one valid reply of module, kept until flush(); nothing while not recording.
    void add(const QDateTime &at, const LineModule &module, const ChannelReadings &readings);
    // The rows kept, in one write. Nothing when written (or none kept); otherwise the
    // message, and the recording has ended.
    [[nodiscard]] std::optional<QString> flush();
    void stop();

    [[nodiscard]] bool recording() const { return file_.recording(); }
    [[nodiscard]] const QString &path() const { return file_.path(); }
    // Rows written, not counting those still kept.
    [[nodiscard]] int rows() const { return file_.rows(); }

    [[nodiscard]] static QStringList header();
    [[nodiscard]] static QList<QStringList> rowsOf(const QDateTime &at, const LineModule &module,
                                                   const ChannelReadings &readings);

private:
    CsvRecording file_;
    QStringList kept_; // whole CSV lines, one per row
};
