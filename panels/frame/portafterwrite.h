// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// What a write does with the port once its echo has come or its time has passed.
enum class PortAfterWrite {
    Close,    // the panel gives the line back until its next request
    StayOpen, // the port stays as the write left it: open
};

// Told whether the module confirmed a write by its echo; false when it did not (reported to
// the technician) or the port failed (reported as well).
using WriteDone = std::function<void(bool confirmed)>;
