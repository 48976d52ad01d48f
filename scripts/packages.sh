# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages named in "$@" that are missing (through sudo when not root).
# Sourced by ./test, ./run, ./package and ./fuzzer.
install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ccache: the build goes through it when it is there, so that building again is quick.
# libqcustomplot-dev draws the trend window; qt6-charts-dev (whose CMake files need
# libqt6opengl6-dev) only builds bench-trend, which weighs the two. qt6-tools-dev and
# qt6-l10n-tools build the English texts (lupdate, lrelease).
BUILD_PACKAGES=(cmake ninja-build g++ ccache qt6-base-dev qt6-serialport-dev libgl-dev fonts-noto-cjk qt6-translations-l10n
    libqcustomplot-dev qt6-charts-dev libqt6opengl6-dev qt6-tools-dev qt6-l10n-tools)
# What ./package needs beyond the build: dpkg-shlibdeps and file for the package's
# library dependencies, rsvg-convert for the PNG icons.
PACKAGE_PACKAGES=(dpkg-dev file librsvg2-bin)
# The package test makes the package and checks it; ser2net stands in front of the simulator
# as a serial server in the network line tests.
TEST_PACKAGES=(python3-pymodbus python3-serial python3-serial-asyncio socat ser2net
    "${PACKAGE_PACKAGES[@]}" desktop-file-utils appstream lintian)
# Only ./fuzzer: clang and its fuzzer and sanitizer runtimes.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
