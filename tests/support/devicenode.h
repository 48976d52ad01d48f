// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A character device node of these numbers at path, as mknod makes it (root only): a
// device under a name of the test's own. Empty when it was made, otherwise why not, for
// the test to skip with.
[[nodiscard]] QString makeCharacterDevice(const QString &path, unsigned majorNumber, unsigned minorNumber);
