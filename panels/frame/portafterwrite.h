// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// What a write that awaits no reply does with the port once its frame is out.
enum class PortAfterWrite {
    Close,    // the panel gives the line back until its next request
    StayOpen, // the port stays as the write left it: open
};

// Told whether a write's bytes left the port; false after a failure that has been reported.
using WriteDone = std::function<void(bool sent)>;
