// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// The tool's diagnostics, one category per layer. All are silent below warnings unless a
// rule switches them on, e.g. QT_LOGGING_RULES="qlix.*.debug=true" or "qlix.link.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLink)   // qlix.link: ports opened, closed and failing
Q_DECLARE_LOGGING_CATEGORY(lcSearch) // qlix.search: search passes and what they found
Q_DECLARE_LOGGING_CATEGORY(lcPanel)  // qlix.panel: panels opened and closed, their port failures
Q_DECLARE_LOGGING_CATEGORY(lcSim)    // qlix.sim: frames the simulated modules heard and answered
