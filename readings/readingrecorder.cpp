// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/readingrecorder.h"

#include "link/csvtext.h"

namespace {

QString number(const std::optional<double> &value)
{
    // Up to ten significant digits with a point as decimal separator in any locale. A missing
    // number gives an empty cell, so a faulty sensor is not recorded as 0.
    return value ? QString::number(*value, 'g', 10) : QString();
}

} // namespace

ReadingRecorder::ReadingRecorder(QList<ReadingChannel> channels)
    : channels_(std::move(channels))
    , file_(header())
{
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

QStringList ReadingRecorder::timeCells(const QDateTime &at)
{
    // The offset goes with the time, so that rows across a change to summer time still order.
    // Beside it the local time as a spreadsheet takes a date and time, in a column of its own.
    return {at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODateWithMs),
            at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))};
}

QStringList ReadingRecorder::readingCells(const ChannelReading &reading)
{
    // A shown text such as "-01.2345V" is text to a spreadsheet, not a formula; the number
    // beside it stays a number.
    return {CsvText::cell(reading.shown), number(reading.number), CsvText::cell(reading.unit),
            QString::number(reading.raw)};
}

QStringList ReadingRecorder::row(const QDateTime &at, const QDateTime &started, const ChannelReadings &readings)
{
    QStringList cells = timeCells(at);
    cells << QString::number(double(started.msecsTo(at)) / 1000, 'f', 3);
    for (const ChannelReading &reading : readings)
        cells << readingCells(reading);
    return cells;
}

std::optional<QString> ReadingRecorder::startFile(const QString &path, const QDateTime &at)
{
    started_ = at;
    return file_.startFile(path);
}

std::optional<QString> ReadingRecorder::appendToFile(const QString &path, const QDateTime &at)
{
    started_ = at;
    return file_.appendToFile(path);
}

std::optional<QString> ReadingRecorder::startStandardOutput(const QDateTime &at)
{
    started_ = at;
    return file_.startStandardOutput();
}

std::optional<QString> ReadingRecorder::record(const QDateTime &at, const ChannelReadings &readings)
{
    // A panel hands over every reply; a row is only made for a file that takes it.
    if (!recording())
        return std::nullopt;
    return file_.write(CsvText::row(row(at, started_, readings)));
}
