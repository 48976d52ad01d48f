# SPDX-License-Identifier: GPL-3.0-or-later
# The English texts of the tool: each folder of sources keeps its own in i18n/<path>_en.ts,
# updated from the sources with `cmake --build <build> --target update_translations` and
# built into a library of that folder as :/i18n/<path>_en.qm (see lang/language.h); <path>
# is the folder's path with dashes (app-sim).
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

# qlix_translate(target [RECURSE]): the texts of the sources in this folder (and below it
# with RECURSE), carried by target, which every program that shows them links.
function(qlix_translate target)
    cmake_parse_arguments(T "RECURSE" "" "" ${ARGN})
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(T_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    endif()
    # app/sim and sim must not meet in the resources: the name is the folder's whole path.
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "-" name ${folder})
    set(ts ${CMAKE_CURRENT_SOURCE_DIR}/i18n/${name}_en.ts)
    qt_add_translations(${target} TS_FILES ${ts} SOURCES ${sources} RESOURCE_PREFIX /i18n
                        LUPDATE_OPTIONS -locations none -no-obsolete -source-language zh_CN -target-language en)
    # For the check that every text is translated: each file and the sources it covers.
    list(JOIN sources " " joined)
    set_property(GLOBAL APPEND PROPERTY QLIX_TRANSLATIONS "${ts}|${joined}")
endfunction()

# Written at the end of the configuration: one line per .ts file, its sources after a bar.
function(qlix_write_translation_list file)
    get_property(entries GLOBAL PROPERTY QLIX_TRANSLATIONS)
    list(JOIN entries "\n" text)
    file(WRITE ${file} "${text}\n")
endfunction()
