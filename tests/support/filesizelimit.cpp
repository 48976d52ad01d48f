// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/filesizelimit.h"

#include <csignal>

// Lowers only the soft limit to 0 and leaves the hard one alone, so the destructor can raise it
// again without privileges. SIGXFSZ is ignored first, so no write can end the process in between.
FileSizeLimit::FileSizeLimit()
{
    if (getrlimit(RLIMIT_FSIZE, &before_) != 0)
        return;
    signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before_;
    limited.rlim_cur = 0;
    active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (active_)
        setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signalBefore_ == SIG_ERR ? SIG_DFL : signalBefore_);
}
