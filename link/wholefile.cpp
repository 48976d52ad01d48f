// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/wholefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace WholeFile {

std::optional<QString> save(const QString &path, const Writer &write, QIODevice::OpenMode mode)
{
    // The save renames a new file over the name: over a device, a pipe or a folder that
    // would replace what the name stands for (a root user's /dev/full became a file).
    if (const QFileInfo existing(path); existing.exists() && !existing.isFile())
        return QCoreApplication::translate("WholeFile", "%1 不是普通文件，不能用保存替换它").arg(path);
    QSaveFile file(path);
    // The flush is asked for on its own: a buffered write that fails only then would
    // otherwise still be committed, renaming a short file over the earlier one.
    if (file.open(mode) && write(file) && file.flush() && file.commit())
        return std::nullopt;
    return file.errorString();
}

} // namespace WholeFile
