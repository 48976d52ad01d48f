// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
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
    ~ReadingRecorder();

    // What a file holds already: nothing (or there is none), rows under the header this
    // recording writes, or something else.
    enum class Existing { Nothing, SameHeader, Other };
    [[nodiscard]] Existing existing(const QString &path) const;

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
    void stop();

    [[nodiscard]] bool recording() const { return file_.isOpen(); }
    [[nodiscard]] const QString &path() const { return path_; }
    [[nodiscard]] int rows() const { return rows_; }

    [[nodiscard]] QStringList header() const;
    [[nodiscard]] static QStringList row(const QDateTime &at, const QDateTime &started, const ChannelReadings &readings);

private:
    std::optional<QString> start(const QDateTime &at, bool byteOrderMark);
    // One whole line of CSV, its line break included.
    std::optional<QString> write(const QString &line);
    [[nodiscard]] QString headerRow() const;
    // Why the file call just made failed: errnum is errno as it left it (0 before the call).
    [[nodiscard]] QString systemReason(int errnum) const;
    [[nodiscard]] QString failure(const QString &reason) const;

    QList<ReadingChannel> channels_;
    QFile file_;
    QString path_; // empty for the standard output
    QDateTime started_;
    int rows_ = 0;
};
