#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_translations.sh LUPDATE TRANSLATIONS_LIST
# Every text the sources give for translation has its finished English: each .ts file of the
# list, updated from its sources by lupdate into a copy, equals the file in the tree (no text
# added or gone since) and holds no unfinished translation.
set -euo pipefail
lupdate=${1:?usage: check_translations.sh LUPDATE TRANSLATIONS_LIST}
list=${2:?usage: check_translations.sh LUPDATE TRANSLATIONS_LIST}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
while IFS='|' read -r ts sources; do
    [ -n "$ts" ] || continue
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    # shellcheck disable=SC2086 # the sources are one word each
    "$lupdate" -silent -locations none -no-obsolete -source-language zh_CN -target-language en $sources -ts "$copy"
    unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
    if [ "$unfinished" -ne 0 ]; then
        echo "FAIL: $ts: $unfinished texts without a finished English translation:"
        grep -B2 'type="unfinished"' "$copy" | grep '<source>' | head -n 20
        failures=$((failures + 1))
    elif ! cmp -s "$ts" "$copy"; then
        echo "FAIL: $ts is not up to date with its sources (cmake --build BUILD --target update_translations):"
        diff "$ts" "$copy" | head -n 20
        failures=$((failures + 1))
    fi
done <"$list"
[ $failures -eq 0 ] && echo "every text has its English"
exit $((failures > 0))
