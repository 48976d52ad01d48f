// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"
#include "readings/csvrecording.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A recording of readings as CSV (RFC 4180, UTF-8): a header row naming each column with
// its channel, then one row per valid reply: the local time in ISO 8601 with milliseconds
// and its offset, the same as a spreadsheet detects a date and time ("2027-01-02
// 03:39:14.893"), the seconds since the recording started, and per channel the text shown,
// the number, its unit and the raw register. The unit is in every row: a range changed
// while recording changes it. Each row goes out whole in one write; a write that fails
// takes back what it left of its row, so that the rows before it stay whole, and ends the
// recording.
class ReadingRecorder
{
    Q_DECLARE_TR_FUNCTIONS(ReadingRecorder)

public:
    explicit ReadingRecorder(QList<ReadingChannel> channels);

    using Existing = CsvRecording::Existing;
    [[nodiscard]] Existing existing(const QString &path) const { return file_.existing(path); }

    // A file for spreadsheets, behind a byte-order mark; the header follows at once.
    // Nothing when it could be started, otherwise the message naming the file and why not.
    [[nodiscard]] std::optional<QString> startFile(const QString &path, const QDateTime &at);
    // The rows go on at the end of a file of the same header (existing() says so), with no
    // second byte-order mark or header.
    [[nodiscard]] std::optional<QString> appendToFile(const QString &path, const QDateTime &at);
    // Rows on the standard output, for a pipe: no byte-order mark.
    [[nodiscard]] std::optional<QString> startStandardOutput(const QDateTime &at);
    // Nothing when the row was written; otherwise the message, and the recording has ended.
    [[nodiscard]] std::optional<QString> record(const QDateTime &at, const ChannelReadings &readings);
    void stop() { file_.stop(); }

    [[nodiscard]] bool recording() const { return file_.recording(); }
    [[nodiscard]] const QString &path() const { return file_.path(); }
    [[nodiscard]] int rows() const { return file_.rows(); }

    [[nodiscard]] QStringList header() const;
    // The cells every recording begins its rows with: the time with its offset, and as a
    // spreadsheet takes a date and time.
    [[nodiscard]] static QStringList timeCells(const QDateTime &at);
    // The cells of one channel: the text shown, the number, its unit and the raw register.
    [[nodiscard]] static QStringList readingCells(const ChannelReading &reading);
    [[nodiscard]] static QStringList row(const QDateTime &at, const QDateTime &started, const ChannelReadings &readings);

private:
    QList<ReadingChannel> channels_;
    CsvRecording file_;
    QDateTime started_;
};
