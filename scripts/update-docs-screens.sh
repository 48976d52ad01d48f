#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the screenshots the README shows from build/screens/, where the tests render
# every window, to docs/screens/. Run ./test first; commit what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

shown=(
    main-window-search  # the main window after a search of a line with one module of each model
    panel-2117-inputs   # digital inputs
    panel-2412-readings # voltage and current inputs
    panel-2533          # analog outputs
    panel-2412-status-reading # the line status while the module answers
    panel-2412-status-stale   # and once it has stopped
    trend-window              # the trend of a module's channels
    register-console    # the register console after a read of input registers
    main-window-search-en  # the main window in English
    panel-2412-en-reading  # a panel in English
)

mkdir -p docs/screens
missing=0
for name in "${shown[@]}"; do
    if [ ! -f "build/screens/$name.png" ]; then
        echo "build/screens/$name.png is missing: run ./test first" >&2
        missing=1
        continue
    fi
    cp "build/screens/$name.png" "docs/screens/$name.png"
done
exit $missing
