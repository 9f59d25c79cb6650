# Installs the build into a fresh prefix and checks that every file lands
# where the desktop and the program look for it, and only there.
# Arguments: BUILD_DIR, SOURCE_DIR, PREFIX, LIBDIR, APPSTREAMCLI.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    bin/diarix
    share/applications/org.olvane.diarix.desktop
    share/metainfo/org.olvane.diarix.metainfo.xml
    share/icons/hicolor/scalable/apps/org.olvane.diarix.svg
    share/man/man1/diarix.1
    ${LIBDIR}/diarix/libdiarix-print.so)
file(GLOB icons RELATIVE "${SOURCE_DIR}/assets/icons" "${SOURCE_DIR}/assets/icons/diarix-*.png")
foreach(icon IN LISTS icons)
    string(REGEX REPLACE "diarix-([0-9]+)\\.png" "\\1" size "${icon}")
    list(APPEND expected "share/icons/hicolor/${size}x${size}/apps/org.olvane.diarix.png")
endforeach()
file(GLOB rule_files RELATIVE "${SOURCE_DIR}/holidays" "${SOURCE_DIR}/holidays/*.fjf")
foreach(rule_file IN LISTS rule_files)
    list(APPEND expected "share/diarix/holidays/${rule_file}")
endforeach()
foreach(shipped_folder help Languages)
    file(GLOB_RECURSE shipped_files RELATIVE "${SOURCE_DIR}/${shipped_folder}" "${SOURCE_DIR}/${shipped_folder}/*")
    foreach(shipped_file IN LISTS shipped_files)
        list(APPEND expected "share/diarix/${shipped_folder}/${shipped_file}")
    endforeach()
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

file(GLOB beside_program RELATIVE "${PREFIX}/bin" "${PREFIX}/bin/*")
if(NOT beside_program STREQUAL "diarix")
    message(FATAL_ERROR "bin/ holds more than the program: ${beside_program}")
endif()

execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --pedantic --no-net "${PREFIX}" RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "appstreamcli validate-tree failed: ${result}")
endif()
execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/org.olvane.diarix.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result OR output)
    message(FATAL_ERROR "desktop-file-validate: ${result} ${output}")
endif()
