#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: packaging/make-deb.sh BUILD_DIR
# Configures a release build in BUILD_DIR (relative to the source tree) with Debian's
# hardening flags, builds it and makes the Debian package there. Prints the package's
# path on standard output, everything else on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: packaging/make-deb.sh BUILD_DIR}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Stripped at packaging anyway: no debug information to build.
export DEB_CXXFLAGS_MAINT_STRIP=-g DEB_LDFLAGS_MAINT_STRIP=-g
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQLIX_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" ${QLIX_BUILD_JOBS:+--parallel "$QLIX_BUILD_JOBS"} >&2

cd "$build"
rm -f ./*.deb
cpack -G DEB >&2
ls "$PWD"/*.deb
