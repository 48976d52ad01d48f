// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/filefailure.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace FileFailure {

namespace {

struct Reason {
    int errnum;
    const char *text;
};

// What a file for readings runs into: a full disk or quota, a folder it may not write to
// or that went away, a disk that fails, a size limit, a reader that went away.
constexpr Reason Reasons[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("FileFailure", "设备上没有空间")},
#ifdef EDQUOT
    {EDQUOT, QT_TRANSLATE_NOOP("FileFailure", "超出磁盘限额")},
#endif
    {EACCES, QT_TRANSLATE_NOOP("FileFailure", "权限不够")},
    {EROFS, QT_TRANSLATE_NOOP("FileFailure", "只读文件系统")},
    {ENOENT, QT_TRANSLATE_NOOP("FileFailure", "没有那个文件或目录")},
    {EIO, QT_TRANSLATE_NOOP("FileFailure", "输入/输出错误")},
    {EFBIG, QT_TRANSLATE_NOOP("FileFailure", "文件过大")},
    {EPIPE, QT_TRANSLATE_NOOP("FileFailure", "管道已断开：读取的程序已结束")},
};

} // namespace

QString reason(int errnum, const QString &fallback)
{
    for (const Reason &known : Reasons) {
        if (known.errnum == errnum)
            return QCoreApplication::translate("FileFailure", known.text);
    }
    return errnum != 0 ? QString::fromLocal8Bit(std::strerror(errnum)) : fallback;
}

} // namespace FileFailure
