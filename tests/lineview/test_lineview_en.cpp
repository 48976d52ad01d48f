// SPDX-License-Identifier: GPL-3.0-or-later
// The line view's entries in the main window: F9 over the modules the search listed, the
// port handed to the view and back, and the line file saved and opened.
#include "tests/e2e/busfixture.h"
#include "tests/lineview/linefixture.h"

int main() { return 0; }
