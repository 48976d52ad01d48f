// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/csvrecording.h"

#include "link/csvtext.h"
#include "link/filefailure.h"
#include "link/typedtext.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace {

// Writes CSV rows to a file or to standard output and turns a failure into one message for the
// user. The three ways of opening first end any recording in progress, then either send the header
// through write() or, when appending, carry on after the rows already there. The open file itself
// marks a running recording: a failed write closes it, and later writes do nothing until it is
// opened again.
QString rowOfCells(const QStringList &names)
{
    QStringList cells;
    for (const QString &name : names)
        cells << CsvText::cell(name);
    return CsvText::row(cells);
}

} // namespace

CsvRecording::CsvRecording(const QStringList &header)
    : headerRow_(rowOfCells(header))
{
}

CsvRecording::~CsvRecording()
{
    stop();
}

CsvRecording::Existing CsvRecording::existing(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return Existing::Nothing;
    QByteArray first = file.readLine();
    if (first.startsWith(CsvText::ByteOrderMark))
        first.remove(0, qstrlen(CsvText::ByteOrderMark));
    // The comparison is byte for byte and includes the line break, so the same names with another
    // line ending count as Other.
    return first == headerRow_.toUtf8() ? Existing::SameHeader : Existing::Other;
}

std::optional<QString> CsvRecording::startFile(const QString &path)
{
    stop();
    path_ = path;
    file_.setFileName(path);
    // Unbuffered: a row is one write to the file, and its failure is known at once.
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return failure(systemReason(errno));
    return start(true);
}

std::optional<QString> CsvRecording::appendToFile(const QString &path)
{
    stop();
    path_ = path;
    file_.setFileName(path);
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failure(systemReason(errno));
    rows_ = 0;
    return std::nullopt;
}

std::optional<QString> CsvRecording::startStandardOutput()
{
    stop();
    path_.clear();
    errno = 0;
    if (!file_.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(systemReason(errno));
    return start(false);
}

std::optional<QString> CsvRecording::start(bool byteOrderMark)
{
    rows_ = 0;
    errno = 0;
    if (byteOrderMark && file_.write(CsvText::ByteOrderMark) != qint64(qstrlen(CsvText::ByteOrderMark))) {
        // Built before stop(), because closing the file clears the error text the message may
        // need.
        const QString message = failure(systemReason(errno));
        stop();
        return message;
    }
    // Counted as 0 rows, so that rows() tells only the data rows written since opening.
    return write(headerRow_, 0);
}

std::optional<QString> CsvRecording::write(const QString &lines, int count)
{
    if (!recording())
        return std::nullopt;
    const QByteArray bytes = lines.toUtf8();
    const qint64 before = file_.pos();
    errno = 0;
    const bool written = file_.write(bytes) == bytes.size() && file_.flush();
    // Saved at once, since the existence check below may change errno.
    const int errnum = errno;
    // A file whose folder was removed takes every write and keeps nothing.
    const bool stillThere = path_.isEmpty() || QFileInfo::exists(path_);
    if (written && stillThere) {
        rows_ += count;
        return std::nullopt;
    }
    const QString message = failure(stillThere ? systemReason(errnum) : tr("文件已被删除或移走"));
    // Cuts off a partly written row: if the file held 500 bytes and 20 bytes of a 60-byte row
    // arrived, it goes back to 500. Standard output has no length to restore.
    if (stillThere && !path_.isEmpty())
        file_.resize(before);
    stop();
    return message;
}

void CsvRecording::stop()
{
    if (file_.isOpen())
        file_.close();
}

QString CsvRecording::systemReason(int errnum) const
{
    return FileFailure::reason(errnum, file_.errorString());
}

QString CsvRecording::failure(const QString &reason) const
{
    const QString where = path_.isEmpty() ? tr("标准输出") : TypedText::path(path_);
    return tr("记录已停止：无法写入 %1：%2").arg(where, reason);
}
