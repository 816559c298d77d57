# travennic-query for Windows as a ZIP (CPack's ZIP generator):
# travennic-query-<version>-windows-x86_64.zip with the .exe, the README's
# section on the command-line tool and the licences, as text files with
# Windows line ends.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME travennic-query)
set(CPACK_PACKAGE_FILE_NAME travennic-query-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES ON)

# The README's "The command-line companion" section, up to the next heading.
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## The command-line companion" start)
string(SUBSTRING "${readme}" ${start} -1 section)
string(FIND "${section}" "\n## " end)
string(SUBSTRING "${section}" 0 ${end} section)
set(windows_docs ${PROJECT_BINARY_DIR}/windows-docs)
file(WRITE ${windows_docs}/README.md.in "${section}\n")
configure_file(${windows_docs}/README.md.in ${windows_docs}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_docs}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${windows_docs}/COPYRIGHT.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${windows_docs}/README.txt ${windows_docs}/LICENSE.txt ${windows_docs}/COPYRIGHT.txt DESTINATION .)
