# The Debian package (CPack's DEB generator) and the documentation it carries.
# Documentation as Debian places it: manual pages and the changelog
# compressed (gzip -n, so the bytes do not depend on the time of the build),
# the copyright file as it is.
set(TRAVENNIC_PACKAGE_MAINTAINER "${TRAVENNIC_PUBLISHER_NAME} <packages@example.com>" CACHE STRING
    "Debian package maintainer")
configure_file(packaging/changelog.in changelog @ONLY)
set(compressed_docs)
set(manual_pages travennic-query.1)
if(TRAVENNIC_BUILD_WINDOW)
    list(APPEND manual_pages travennic.1)
endif()
foreach(file IN LISTS manual_pages ITEMS changelog)
    if(file STREQUAL "changelog")
        set(source ${PROJECT_BINARY_DIR}/changelog)
    else()
        set(source ${PROJECT_SOURCE_DIR}/packaging/${file})
    endif()
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/docs/${file}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/docs
        COMMAND gzip -9 -n -c ${source} > ${PROJECT_BINARY_DIR}/docs/${file}.gz
        DEPENDS ${source}
        VERBATIM)
    list(APPEND compressed_docs ${PROJECT_BINARY_DIR}/docs/${file}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
list(TRANSFORM manual_pages PREPEND ${PROJECT_BINARY_DIR}/docs/)
list(TRANSFORM manual_pages APPEND .gz)
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/docs/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/travennic)

set(CPACK_PACKAGE_NAME travennic)
set(CPACK_PACKAGE_DESCRIPTION "Travennic lists, for every character of a Chinese phrase, its total stroke
count and its pinyin readings, from a table of 20,823 characters built into
the program. travennic-query prints the same on the command line.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRAVENNIC_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TRAVENNIC_HOMEPAGE})
# Dependencies come from the libraries the programs link (dpkg-shlibdeps),
# and OpenCC's configurations and dictionaries, which libopencc reads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# AR PL UKai draws the practice sheets' grey copies of characters that
# have no stroke-order data.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libopencc-data, fonts-arphic-ukai")
set(CPACK_STRIP_FILES ON)
# Noto CJK draws the characters of the BMP; Hanazono Mincho (its B font)
# those of CJK Extension B and later, which Noto lacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-hanazono, fonts-dejavu-core, qt6-translations-l10n")
