// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/logging.h"

// Debug and info messages are off by default: a technician's terminal stays quiet, and a
// rule turns on exactly the layer being looked at.
Q_LOGGING_CATEGORY(lcLink, "qlix.link", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSearch, "qlix.search", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPanel, "qlix.panel", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSim, "qlix.sim", QtWarningMsg)
