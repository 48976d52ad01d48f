# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a release build (see ./package).
set(QLIX_PACKAGE_MAINTAINER "QLIX-2800R developers <qlix-2800r@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QLIX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QLIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "test and configuration tool for QLIX Modbus RTU I/O modules")
set(CPACK_PACKAGE_DESCRIPTION
    "A technician's desktop tool for the QLIX family of small Modbus RTU I/O
modules on an RS-485 line. It searches the line at every address and baud rate
and lists each module found with its model, address and rate. The panel of each
model reads the module's inputs (digital states, voltages and currents,
thermocouple and RTD temperatures, frequencies, counts), drives its outputs,
sets channel ranges and sensor types, and gives the module a new address and
baud rate.

The package also holds a demo of the tool on a virtual bus of simulated
modules, and a simulator that serves those modules on a pseudo-terminal to any
Modbus RTU master.

The manual pages come in English and Chinese. The Chinese ones need the
zh_CN.UTF-8 locale, which a stock system lacks: add it with
sed -i 's/^# *zh_CN.UTF-8/zh_CN.UTF-8/' /etc/locale.gen && locale-gen
(as root), then read them with LANG=zh_CN.UTF-8 man qlix-2800r.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QLIX_PACKAGE_MAINTAINER}")
# dpkg-shlibdeps (dpkg-dev) names the libraries the executables link; the windows also
# need a CJK font, Qt's own dialog texts come from its Chinese translations, and the trend
# window draws with QCustomPlot's Qt 6 build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-zenhei, qt6-translations-l10n, libqcustomplot2.1-qt6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
