# SPDX-License-Identifier: GPL-3.0-or-later
# A fuzzing build (QLIX_FUZZ): clang with its fuzzer runtime. Everything is compiled with
# the fuzzer's coverage hooks and both sanitizers, so that libFuzzer sees and checks the
# code under test as well as the targets; only the targets link the fuzzer's main().
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QLIX_FUZZ needs clang: configure with CC=clang-14 CXX=clang++-14 (or run ./fuzzer)")
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t) { return 0; }
]] QLIX_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT QLIX_HAVE_LIBFUZZER)
    message(FATAL_ERROR "clang cannot link -fsanitize=fuzzer: its fuzzer runtime is missing (Debian: libclang-rt-14-dev)")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
