// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

// A file saved whole or not at all: written beside its name and renamed over it only once
// every write and the flush of what is buffered have succeeded, so that a save that fails
// (a full disk, a file size limit) leaves an earlier file of that name as it was.
namespace WholeFile {

// Puts the file's contents on the device it is given; false when a write fell short.
using Writer = std::function<bool(QIODevice &file)>;

// Nothing when the file is saved; otherwise why not, in the system's words.
[[nodiscard]] std::optional<QString> save(const QString &path, const Writer &write,
                                          QIODevice::OpenMode mode = QIODevice::WriteOnly);

} // namespace WholeFile
