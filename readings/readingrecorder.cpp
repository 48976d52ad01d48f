// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/readingrecorder.h"

#include "link/csvtext.h"
#include "link/filefailure.h"
#include "link/typedtext.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace {

QString number(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'g', 10) : QString();
}

} // namespace

ReadingRecorder::ReadingRecorder(QList<ReadingChannel> channels)
    : channels_(std::move(channels))
{
}

ReadingRecorder::~ReadingRecorder()
{
    stop();
}

QStringList ReadingRecorder::header() const
{
    QStringList cells{tr("时间"), tr("日期时间"), tr("秒")};
    for (const ReadingChannel &channel : channels_) {
        for (const QString &column : {tr("%1 显示"), tr("%1 数值"), tr("%1 单位"), tr("%1 原始值")})
            cells << column.arg(channel.name);
    }
    return cells;
}

QStringList ReadingRecorder::row(const QDateTime &at, const QDateTime &started, const ChannelReadings &readings)
{
    // The offset goes with the time, so that rows across a change to summer time still order.
    // Beside it the local time as a spreadsheet takes a date and time, in a column of its own.
    QStringList cells{at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODateWithMs),
                      at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                      QString::number(double(started.msecsTo(at)) / 1000, 'f', 3)};
    for (const ChannelReading &reading : readings) {
        // A shown text such as "-01.2345V" is text to a spreadsheet, not a formula; the
        // number beside it stays a number.
        cells << CsvText::cell(reading.shown) << number(reading.number)
              << CsvText::cell(reading.unit) << QString::number(reading.raw);
    }
    return cells;
}

std::optional<QString> ReadingRecorder::startFile(const QString &path, const QDateTime &at)
{
    stop();
    path_ = path;
    file_.setFileName(path);
    // Unbuffered: a row is one write to the file, and its failure is known at once.
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return failure(systemReason(errno));
    return start(at, true);
}

ReadingRecorder::Existing ReadingRecorder::existing(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return Existing::Nothing;
    QByteArray first = file.readLine();
    if (first.startsWith(CsvText::ByteOrderMark))
        first.remove(0, qstrlen(CsvText::ByteOrderMark));
    return first == headerRow().toUtf8() ? Existing::SameHeader : Existing::Other;
}

std::optional<QString> ReadingRecorder::appendToFile(const QString &path, const QDateTime &at)
{
    stop();
    path_ = path;
    file_.setFileName(path);
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failure(systemReason(errno));
    started_ = at;
    rows_ = 0;
    return std::nullopt;
}

std::optional<QString> ReadingRecorder::startStandardOutput(const QDateTime &at)
{
    stop();
    path_.clear();
    errno = 0;
    if (!file_.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(systemReason(errno));
    return start(at, false);
}

std::optional<QString> ReadingRecorder::start(const QDateTime &at, bool byteOrderMark)
{
    started_ = at;
    rows_ = 0;
    errno = 0;
    if (byteOrderMark && file_.write(CsvText::ByteOrderMark) != qint64(qstrlen(CsvText::ByteOrderMark))) {
        const QString message = failure(systemReason(errno));
        stop();
        return message;
    }
    return write(headerRow());
}

QString ReadingRecorder::headerRow() const
{
    QStringList cells;
    for (const QString &name : header())
        cells << CsvText::cell(name);
    return CsvText::row(cells);
}

std::optional<QString> ReadingRecorder::record(const QDateTime &at, const ChannelReadings &readings)
{
    if (!recording())
        return std::nullopt;
    const std::optional<QString> message = write(CsvText::row(row(at, started_, readings)));
    if (!message)
        ++rows_;
    return message;
}

std::optional<QString> ReadingRecorder::write(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    const qint64 before = file_.pos();
    errno = 0;
    const bool written = file_.write(bytes) == bytes.size() && file_.flush();
    const int errnum = errno;
    // A file whose folder was removed takes every write and keeps nothing.
    const bool stillThere = path_.isEmpty() || QFileInfo::exists(path_);
    if (written && stillThere)
        return std::nullopt;
    const QString message = failure(stillThere ? systemReason(errnum) : tr("文件已被删除或移走"));
    if (stillThere && !path_.isEmpty())
        file_.resize(before);
    stop();
    return message;
}

void ReadingRecorder::stop()
{
    if (file_.isOpen())
        file_.close();
}

QString ReadingRecorder::systemReason(int errnum) const
{
    return FileFailure::reason(errnum, file_.errorString());
}

QString ReadingRecorder::failure(const QString &reason) const
{
    const QString where = path_.isEmpty() ? tr("标准输出") : TypedText::path(path_);
    return tr("记录已停止：无法写入 %1：%2").arg(where, reason);
}
