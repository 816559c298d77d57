# Run by CPack after it made a Windows package (CPACK_POST_BUILD_SCRIPTS):
# writes the Debian source files that Qt for Windows was built from, with
# their SHA-256 list, into one archive beside the packages. The archive is
# the same for the ZIP and the installer; each writes it anew, so that one
# left by an earlier run (of another Qt) never stands beside new packages.
set(sources_archive ${CPACK_PACKAGE_DIRECTORY}/${CPACK_TRAVENNIC_SOURCES_NAME}.tar)
file(STRINGS ${CPACK_TRAVENNIC_QT_SOURCE}/SHA256SUMS sums)
set(members SHA256SUMS)
foreach(line IN LISTS sums)
    # "<sha256>  <file>", as sha256sum writes it.
    string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
    list(APPEND members ${name})
endforeach()
file(REMOVE ${sources_archive})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf ${sources_archive}.part -- ${members}
    WORKING_DIRECTORY ${CPACK_TRAVENNIC_QT_SOURCE}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${sources_archive}.part)
    message(FATAL_ERROR "cannot write ${sources_archive}")
endif()
file(RENAME ${sources_archive}.part ${sources_archive})
message(STATUS "Qt sources: ${sources_archive}")
