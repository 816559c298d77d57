# The programs for Windows, in two packages made by CPack:
#   travennic-<version>-windows-x86_64.zip   travennic.exe and
#       travennic-query.exe, to unpack and run anywhere;
#   travennic-<version>-setup.exe            an installer (NSIS, from
#       packaging/windows/NSIS.template.in) with a Start-menu shortcut and an
#       entry in the list of installed programs, per user by default.
# Both carry a README for Windows users and the licences, as text files
# with Windows line ends: the program's own, and the third-party notices of
# what is linked in (Qt, MinGW-w64's runtime) with the LGPL and the GPL.
# Beside them CPack writes travennic-<version>-qt-sources.tar, the Debian
# source files the Qt build used, which whoever passes the programs on
# passes on with them. Built without the window (TRAVENNIC_BUILD_WINDOW
# off: no Qt at all), the ZIP holds travennic-query.exe alone, with the
# notices of the runtime it links.
if(TRAVENNIC_BUILD_WINDOW)
    set(CPACK_GENERATOR ZIP NSIS)
else()
    set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_NAME travennic)
set(CPACK_PACKAGE_FILE_NAME travennic-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake)

set(windows_docs ${PROJECT_BINARY_DIR}/windows-docs)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${windows_docs}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_docs}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${windows_docs}/COPYRIGHT.txt @ONLY NEWLINE_STYLE CRLF)

# The notices: of the MinGW-w64 and GCC runtimes, and with the window those
# of Qt, made from what scripts/build-qt-windows.sh kept beside it: the
# Debian sources it built and the list of their files compiled in.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright)
set(gcc_copyright /usr/share/doc/gcc-mingw-w64-base/copyright)
set(third_party_docs ${windows_docs}/THIRD-PARTY-NOTICES.txt ${windows_docs}/GPL-3.txt ${windows_docs}/APACHE-2.0.txt)
if(TRAVENNIC_BUILD_WINDOW)
    set(qt_source ${TRAVENNIC_QT_PREFIX}/source)
    if(NOT EXISTS ${qt_source}/SHA256SUMS OR NOT EXISTS ${qt_source}/compiled-files.txt)
        message(FATAL_ERROR "${TRAVENNIC_QT_PREFIX} does not hold the sources it was built from "
            "(source/SHA256SUMS, source/compiled-files.txt): build Qt with scripts/build-qt-windows.sh")
    endif()
    list(APPEND third_party_docs ${windows_docs}/LGPL-3.txt)
    set(notices_qt ${TRAVENNIC_QT_PREFIX})
    set(notices_depends ${qt_source}/SHA256SUMS ${qt_source}/compiled-files.txt)
else()
    set(notices_qt -)
    set(notices_depends)
endif()
add_custom_command(
    OUTPUT ${third_party_docs}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/windows/make_notices.py
            ${notices_qt} ${mingw_copyright} ${gcc_copyright} ${windows_docs} ${TRAVENNIC_OPENCC_PREFIX}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/make_notices.py ${notices_depends}
            ${mingw_copyright} ${gcc_copyright}
    COMMENT "Writing the third-party notices of the Windows programs"
    VERBATIM)
add_custom_target(windows_notices ALL DEPENDS ${third_party_docs})
install(FILES ${windows_docs}/README.txt ${windows_docs}/LICENSE.txt ${windows_docs}/COPYRIGHT.txt
    ${third_party_docs} DESTINATION .)

if(NOT TRAVENNIC_BUILD_WINDOW)
    return()
endif()

# The installer's licence page: the program's licence, then where the
# others are.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE program_licence)
file(READ ${PROJECT_SOURCE_DIR}/packaging/windows/licence-page-summary.txt licence_summary)
file(CONFIGURE OUTPUT ${windows_docs}/LICENSE-PAGE.txt CONTENT "${program_licence}\n${licence_summary}" @ONLY
    NEWLINE_STYLE CRLF)

# After packaging: the Qt sources beside the packages.
set(CPACK_TRAVENNIC_QT_SOURCE ${qt_source})
set(CPACK_TRAVENNIC_SOURCES_NAME travennic-${PROJECT_VERSION}-qt-sources)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/windows/QtSources.cmake)

# The installer.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME ${TRAVENNIC_SOFT_TITLE})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${TRAVENNIC_SOFT_TITLE})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${TRAVENNIC_APP_ID})
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/icons/travennic.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/icons/travennic.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "${TRAVENNIC_SITE_ROOT}/")
set(CPACK_RESOURCE_FILE_LICENSE ${windows_docs}/LICENSE-PAGE.txt)
