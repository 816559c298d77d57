# Windows resources for a program: its version information (file and
# product version, product name, description, publisher), a manifest
# (per-monitor DPI awareness, no elevation, Windows 10 and 11), and, where
# given, the program icon.
#   travennic_add_windows_resources(TARGET DESCRIPTION [ICON file.ico])
#
# Windows keeps a version as four 16-bit numbers, which 1.01.20160108
# cannot be put in as it stands: the numbers read 1.1.2016.108 (the date
# split into year and month-day), and the version text itself stands in the
# strings, which is what Explorer shows as the product version.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9][0-9][0-9][0-9])([0-9][0-9][0-9][0-9])$" matched ${PROJECT_VERSION})
if(NOT matched)
    message(FATAL_ERROR "Version ${PROJECT_VERSION} is not MAJOR.MINOR.YYYYMMDD")
endif()
math(EXPR major "${CMAKE_MATCH_1}")
math(EXPR minor "${CMAKE_MATCH_2}")
math(EXPR year "${CMAKE_MATCH_3}")
math(EXPR month_day "${CMAKE_MATCH_4}")
# The four numbers, dotted (also the installer's, hence the CPACK_ name).
set(CPACK_TRAVENNIC_VERSION_NUMBERS "${major}.${minor}.${year}.${month_day}")
unset(major)
unset(minor)
unset(year)
unset(month_day)
unset(matched)

function(travennic_add_windows_resources target description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "ICON" "")
    string(REPLACE "." "," TRAVENNIC_RC_VERSION_NUMBERS ${CPACK_TRAVENNIC_VERSION_NUMBERS})
    set(TRAVENNIC_RC_VERSION_DOTTED ${CPACK_TRAVENNIC_VERSION_NUMBERS})
    set(TRAVENNIC_RC_DESCRIPTION "${description}")
    set(TRAVENNIC_RC_INTERNAL_NAME "${target}")
    set(TRAVENNIC_RC_FILE_NAME "${target}.exe")
    set(TRAVENNIC_RC_ICON "")
    if(arg_ICON)
        # The first icon in the file is the one Explorer and the taskbar show.
        set(TRAVENNIC_RC_ICON "IDI_ICON1 ICON \"${arg_ICON}\"")
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
    set(TRAVENNIC_RC_MANIFEST ${dir}/${target}.exe.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/app.manifest.in ${TRAVENNIC_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${dir}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
    # A change of the manifest or the icon rebuilds the resources.
    set_property(SOURCE ${dir}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS ${TRAVENNIC_RC_MANIFEST} ${arg_ICON})
endfunction()
