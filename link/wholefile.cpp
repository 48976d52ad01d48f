// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/wholefile.h"

#include <QSaveFile>

namespace WholeFile {

std::optional<QString> save(const QString &path, const Writer &write, QIODevice::OpenMode mode)
{
    QSaveFile file(path);
    // The flush is asked for on its own: a buffered write that fails only then would
    // otherwise still be committed, renaming a short file over the earlier one.
    if (file.open(mode) && write(file) && file.flush() && file.commit())
        return std::nullopt;
    return file.errorString();
}

} // namespace WholeFile
