# SPDX-License-Identifier: GPL-3.0-or-later
# The version is set once, in project() of the top-level CMakeLists.txt; programs get it
# from a generated header by linking qlix_version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/qlixversion.h.in ${CMAKE_BINARY_DIR}/generated/qlixversion.h @ONLY)
add_library(qlix_version INTERFACE)
target_include_directories(qlix_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
