// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>

// While it lives, no file this process writes grows: every write fails with EFBIG
// (SIGXFSZ, which would end the process, is ignored meanwhile), as on a full disk but
// without root or a small file system. The process's own limit and signal action come
// back at its end.
class FileSizeLimit
{
public:
    FileSizeLimit();
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit could be set.
    [[nodiscard]] bool active() const { return active_; }

private:
    rlimit before_{};
    void (*signalBefore_)(int) = nullptr;
    bool active_ = false;
};
