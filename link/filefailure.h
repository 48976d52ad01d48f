// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why a file could not be opened or written, in the interface's language. Qt words the
// system's reason in English, and says "Unknown error" after some failed flushes; errno as
// the failed call left it tells, and the common reasons are the tool's own texts.
namespace FileFailure {

// errnum: errno right after the call that failed, 0 where it says nothing (set it to 0
// before the call; Windows' file calls leave it alone); fallback: what the file says then.
[[nodiscard]] QString reason(int errnum, const QString &fallback);

} // namespace FileFailure
