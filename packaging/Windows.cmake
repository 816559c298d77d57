# The programs for Windows, in two packages made by CPack:
#   travennic-<version>-windows-x86_64.zip   travennic.exe and
#       travennic-query.exe, to unpack and run anywhere;
#   travennic-<version>-setup.exe            an installer (NSIS, from
#       packaging/windows/NSIS.template.in) with a Start-menu shortcut and an
#       entry in the list of installed programs, per user by default.
# Both carry a README for Windows users and the licences, as text files
# with Windows line ends.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME travennic)
set(CPACK_PACKAGE_FILE_NAME travennic-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake)

set(windows_docs ${PROJECT_BINARY_DIR}/windows-docs)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${windows_docs}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_docs}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${windows_docs}/COPYRIGHT.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${windows_docs}/README.txt ${windows_docs}/LICENSE.txt ${windows_docs}/COPYRIGHT.txt DESTINATION .)

# The installer.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME ${TRAVENNIC_SOFT_TITLE})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${TRAVENNIC_SOFT_TITLE})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${TRAVENNIC_APP_ID})
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/icons/travennic.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/icons/travennic.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "${TRAVENNIC_SITE_ROOT}/")
set(CPACK_RESOURCE_FILE_LICENSE ${windows_docs}/LICENSE.txt)
