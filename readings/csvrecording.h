// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

// The file of a recording in CSV, shared by every recorder (a panel's, a line's): a header row
// behind a byte-order mark for spreadsheets, then lines written each in one write, unbuffered,
// so that a failure is known at once. A write that fails takes back what it left, so that the
// rows before it stay whole, and ends the recording with one message naming the file.
class CsvRecording
{
    Q_DECLARE_TR_FUNCTIONS(CsvRecording)

public:
    // What a file holds already: nothing (or there is none), rows under this header, or
    // something else.
    enum class Existing { Nothing, SameHeader, Other };

    // header: the names of the columns, made cells here.
    explicit CsvRecording(const QStringList &header);
    ~CsvRecording();

    [[nodiscard]] Existing existing(const QString &path) const;
    // Nothing when started, otherwise the message naming the file and why not.
    [[nodiscard]] std::optional<QString> startFile(const QString &path);
    // Rows go on at the end of a file of the same header, with no second mark or header.
    [[nodiscard]] std::optional<QString> appendToFile(const QString &path);
    // For a pipe: no byte-order mark.
    [[nodiscard]] std::optional<QString> startStandardOutput();
    // Whole CSV lines (each with its line break), count rows of them, in one write.
    // Nothing when written; otherwise the message, and the recording has ended.
    [[nodiscard]] std::optional<QString> write(const QString &lines, int count = 1);
    void stop();

    [[nodiscard]] bool recording() const { return file_.isOpen(); }
    [[nodiscard]] const QString &path() const { return path_; }
    [[nodiscard]] int rows() const { return rows_; }

private:
    std::optional<QString> start(bool byteOrderMark);
    // Why the file call just made failed: errnum is errno as it left it (0 before the call).
    [[nodiscard]] QString systemReason(int errnum) const;
    [[nodiscard]] QString failure(const QString &reason) const;

    QString headerRow_;
    QFile file_;
    QString path_; // empty for the standard output
    int rows_ = 0;
};
