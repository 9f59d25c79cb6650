# Writes the AppStream file from org.olvane.diarix.metainfo.xml.in: this
# version and its date, and, when the project has a web address, the home
# page, the guide published under it (help/) and the guide's pictures as
# screenshots. Software centres take only web addresses, so without one
# those are left out.
#
# Included by the build, or run as a script:
#   cmake -DOUTPUT=... -DVERSION=... -DRELEASE_DATE=... -DRELEASE_SUMMARY=... [-DHOMEPAGE=https://...] -P metainfo.cmake

set(DIARIX_METAINFO_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/org.olvane.diarix.metainfo.xml.in")

function(diarix_write_metainfo output version release_date release_summary homepage)
    set(web "")
    if(homepage)
        string(APPEND web "  <url type=\"homepage\">${homepage}</url>\n"
                          "  <url type=\"help\">${homepage}/help/en/index.html</url>\n"
                          "  <screenshots>\n")
        set(kind " type=\"default\"")
        foreach(shot
                "main-window|The month with the notes of the selected day, the to-do memo and the search"
                "parameters-events|Public holidays from a rule file, with a preview of this year's days"
                "parameters-display|Colours, fonts and the first day of the week"
                "export|A month exported as an HTML page or a CSV list")
            string(REPLACE "|" ";" shot "${shot}")
            list(GET shot 0 picture)
            list(GET shot 1 caption)
            string(APPEND web "    <screenshot${kind}>\n"
                              "      <caption>${caption}</caption>\n"
                              "      <image>${homepage}/help/en/pictures/${picture}.png</image>\n"
                              "    </screenshot>\n")
            set(kind "")
        endforeach()
        string(APPEND web "  </screenshots>\n")
    endif()
    set(DIARIX_METAINFO_WEB "${web}")
    set(DIARIX_VERSION "${version}")
    set(DIARIX_RELEASE_DATE "${release_date}")
    set(DIARIX_RELEASE_SUMMARY "${release_summary}")
    configure_file("${DIARIX_METAINFO_TEMPLATE}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    diarix_write_metainfo("${OUTPUT}" "${VERSION}" "${RELEASE_DATE}" "${RELEASE_SUMMARY}" "${HOMEPAGE}")
endif()
