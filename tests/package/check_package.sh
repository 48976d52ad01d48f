#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_package.sh BUILD_DIR
# Makes the Debian package in a release build of its own (BUILD_DIR) and checks what it
# installs: control fields, the files the desktop entries and the AppStream metadata
# point at, their validity, the licence, every program and a manual page for each in English and
# in Chinese (documenting the same options), lintian, each
# program's --version and --help, and the logger's rows without a display.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: check_package.sh BUILD_DIR}

# QLIX_CHECK_PROGRAM_OPTIONS=0 leaves out each program's --version and --help.
check_options=${QLIX_CHECK_PROGRAM_OPTIONS:-1}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

jobs=${QLIX_BUILD_JOBS:-$(($(nproc) > 2 ? $(nproc) / 2 : 1))}
deb=$(QLIX_BUILD_JOBS=$jobs packaging/make-deb.sh "$build" | tail -n 1)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
echo "Package: $deb"

[ "$(basename "$deb")" = "qlix-2800r_${version}_${arch}.deb" ] || fail "package file named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = qlix-2800r ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project version $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = electronics ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
echo "Depends: $depends"
# The Qt libraries come from dpkg-shlibdeps, the font, the translations and the chart library are ours.
for dependency in 'fonts-noto-cjk | fonts-wqy-zenhei' qt6-translations-l10n libqcustomplot2.1-qt6 libqt6widgets6 libqt6serialport6; do
    [[ ", $depends," == *", $dependency"[\ ,]* ]] || fail "Depends lacks $dependency"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
apps=$root/usr/share/applications

# The licence the project is under, as Debian and AppStream read it.
copyright=$root/usr/share/doc/qlix-2800r/copyright
grep -q '^License: GPL-3.0+$' "$copyright" || fail "copyright names no GPL-3.0+ licence"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root"/usr/share/metainfo/*.metainfo.xml ||
    fail "AppStream metadata names no project licence"

icons=$root/usr/share/icons/hicolor

# An icon name must resolve in the hicolor theme: scalable, and the 48x48 PNG that
# desktops without SVG fall back to.
check_icon() {
    local what=$1 name=$2
    [ -f "$icons/scalable/apps/$name.svg" ] || fail "$what: no $name.svg in hicolor/scalable/apps"
    [ -f "$icons/48x48/apps/$name.png" ] || fail "$what: no $name.png in hicolor/48x48/apps"
}

key() { sed -n "s/^$2=//p" "$1" | head -n 1; }
launched=()
for entry in "$apps"/*.desktop; do
    name=$(basename "$entry")
    desktop-file-validate "$entry" || fail "$name does not validate"
    exec_line=$(key "$entry" Exec)
    program=${exec_line%% *}
    [ "$program" = "$(basename "$program")" ] || fail "$name: Exec is a path: $program"
    [ -x "$bin/$program" ] || fail "$name: Exec $program is not in /usr/bin"
    try_exec=$(key "$entry" TryExec)
    [ -z "$try_exec" ] || [ -x "$bin/$try_exec" ] || fail "$name: TryExec $try_exec is not in /usr/bin"
    check_icon "$name" "$(key "$entry" Icon)"
    launched+=("$exec_line")
done
for exec_line in qlix-2800r qlix-2800r-demo "qlix-2800r --lang en" "qlix-2800r-demo --lang en"; do
    printf '%s\n' "${launched[@]}" | grep -qxF -- "$exec_line" || fail "no desktop entry starts $exec_line"
done

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "expected one metainfo file, found: ${metainfo[*]}"
for file in "${metainfo[@]}"; do
    appstreamcli validate --no-net --pedantic "$file" || fail "$(basename "$file") does not validate"
    for id in $(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$file"); do
        [ -f "$apps/$id" ] || fail "$(basename "$file"): launchable $id is not installed"
    done
    for program in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$file"); do
        [ -x "$bin/$program" ] || fail "$(basename "$file"): binary $program is not in /usr/bin"
    done
    check_icon "$(basename "$file")" "$(sed -n 's|.*<icon type="stock">\(.*\)</icon>.*|\1|p' "$file")"
done

programs=()
for program in "$bin"/*; do
    programs+=("$(basename "$program")")
done
echo "Programs: ${programs[*]}"
for program in qlix-2800r qlix-2800r-demo qlix-2800r-sim qlix-2800r-scan qlix-2800r-log; do
    [ -x "$bin/$program" ] || fail "$program is not in /usr/bin"
done
# The long options a manual page documents: those of its OPTIONS section, whatever the
# section is called in the page's language.
documented_options() {
    zcat "$1" | sed -n "/^\.SH $2\$/,/^\.SH /p" | grep -o '\\-\\-[a-z][a-z\\-]*' | sed 's/\\-/-/g' | sort -u || true
}
for program in "${programs[@]}"; do
    english=$root/usr/share/man/man1/$program.1.gz
    chinese=$root/usr/share/man/zh_CN/man1/$program.1.gz
    for page in "$english" "$chinese"; do
        if [ ! -f "$page" ]; then
            fail "$program has no manual page ${page#"$root"}"
            continue
        fi
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "manual page ${page#"$root"}: $warnings"
    done
    [ -f "$english" ] && [ -f "$chinese" ] || continue
    english_options=$(documented_options "$english" OPTIONS)
    chinese_options=$(documented_options "$chinese" 选项)
    [ -n "$english_options" ] || fail "manual page of $program documents no option"
    [ "$english_options" = "$chinese_options" ] ||
        fail "the Chinese manual page of $program documents other options:" \
            "$(diff <(echo "$english_options") <(echo "$chinese_options") | grep '^[<>]' | tr '\n' ' ')"
done

echo "lintian:"
lintian_status=0
lint=$(lintian --display-info --fail-on error "$deb" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"$lint" || true
[ $lintian_status -eq 0 ] || fail "lintian reports errors"

# What every program must do: --version prints "<program> <version>" as its first line,
# --help prints Qt's usage line (in Chinese; in English with --lang en) and every long
# option its manual page documents; both
# exit 0 at once, with no display.
run() {
    local status=0
    QT_QPA_PLATFORM=offscreen timeout 20 "$@" 2>"$root/stderr" || status=$?
    [ $status -ne 124 ] || echo "(still running after 20 s)" >>"$root/stderr"
    return $status
}
if [ "$check_options" = 1 ]; then
    for program in "${programs[@]}"; do
        if ! output=$(run "$bin/$program" --version); then
            fail "$program --version exits non-zero: $output $(cat "$root/stderr")"
        elif [ "$(head -n 1 <<<"$output")" != "$program $version" ]; then
            fail "$program --version: '$(head -n 1 <<<"$output")', expected '$program $version'"
        fi
        if ! output=$(run "$bin/$program" --help); then
            fail "$program --help exits non-zero: $output $(cat "$root/stderr")"
            continue
        fi
        [[ "$(head -n 1 <<<"$output")" =~ ^用法：(.*/)?$program( |$) ]] || fail "$program --help: no Chinese usage line"
        if english=$(run "$bin/$program" --lang en --help); then
            [[ "$(head -n 1 <<<"$english")" =~ ^Usage:\ (.*/)?$program( |$) ]] || fail "$program --lang en --help: no usage line"
        else
            fail "$program --lang en --help exits non-zero: $(cat "$root/stderr")"
        fi
        page=$root/usr/share/man/man1/$program.1.gz
        [ -f "$page" ] || continue
        for option in $(zcat "$page" | sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' | grep -o '\\-\\-[a-z][a-z\\-]*' | sed 's/\\-/-/g' | sort -u); do
            grep -q -- "$option\b" <<<"$output" || fail "$program --help does not mention $option of its manual page"
        done
    done
else
    echo "SKIPPED: --version and --help of ${programs[*]} (QLIX_CHECK_PROGRAM_OPTIONS=0)"
fi

# The logger is for a machine without a desktop: it runs with no display and no platform
# plugin named, and gives its rows.
status=0
rows=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$bin/qlix-2800r-log" --port virtual \
    --model 2412 --address 6 --rate 9600 --for 2s 2>"$root/stderr") || status=$?
if [ $status -ne 0 ]; then
    fail "qlix-2800r-log on the virtual bus without a display exits $status: $(cat "$root/stderr")"
elif [ "$(grep -c . <<<"$rows")" -lt 2 ]; then
    fail "qlix-2800r-log on the virtual bus without a display gave no rows: $(cat "$root/stderr")"
fi

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "Package checks passed"
