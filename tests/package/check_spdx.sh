#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_spdx.sh SOURCE_DIR
# Every source file of the tree names the project's licence in its first lines.
set -euo pipefail
cd "${1:?usage: check_spdx.sh SOURCE_DIR}"
missing=$(git ls-files '*.cpp' '*.h' '*.h.in' '*.py' '*.sh' '*.cmake' '*CMakeLists.txt' 'packaging/man/*.in' \
              'packaging/man/zh_CN/*.in' run test package fuzzer |
          while read -r file; do
              head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$file"
          done)
if [ -n "$missing" ]; then
    echo "FAIL: no SPDX licence line in:"
    echo "$missing"
    exit 1
fi
echo "every source file names its licence"
