# The stroke-order data file, stroke-order.dat, with the licence it travels
# with (ARPHICPL.TXT): made at build time by tools/make_stroke_order.py from
# the npm package hanzi-writer-data, which is fetched once into the cache
# (its sha256 checked) as the Windows Qt is. The file is about 7.8 MB, too
# large to keep in the repository, and hardly compressible.
#
# Both go to share/travennic/ in the build tree, where the programs of the
# build tree look for them (StrokeOrderData::Candidates); they are installed
# to /usr/share/travennic on Linux and beside the programs on Windows.
# With TRAVENNIC_STROKE_ORDER off (a machine without the network), the
# programs build and work without them: the window and travennic-query say
# that there is no stroke-order data.
option(TRAVENNIC_STROKE_ORDER "Make the stroke-order data file (fetches the npm package hanzi-writer-data once)" ON)

set(TRAVENNIC_STROKE_ORDER_FILE "")
if(NOT TRAVENNIC_STROKE_ORDER)
    return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/NpmTarball.cmake)
set(stroke_package_name hanzi-writer-data-2.0.1.tgz)
travennic_npm_tarball(TRAVENNIC_STROKE_ORDER_PACKAGE ${stroke_package_name}
    "hanzi-writer-data@2.0.1"
    72baf3d82b114e60d6e40ea05f24d2262a05cd39d544e2f322ba2fceb7beff15 TRAVENNIC_STROKE_ORDER)

# The made file is kept beside the package, so that each build tree copies
# it rather than making it again (tests/checks/regenerate_stroke_order.sh
# always makes it anew).
get_filename_component(stroke_package_dir "${TRAVENNIC_STROKE_ORDER_PACKAGE}" DIRECTORY)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(stroke_data_dir ${PROJECT_BINARY_DIR}/share/travennic)
set(TRAVENNIC_STROKE_ORDER_FILE ${stroke_data_dir}/stroke-order.dat)
set(TRAVENNIC_STROKE_ORDER_LICENCE ${stroke_data_dir}/ARPHICPL.TXT)
add_custom_command(
    OUTPUT ${TRAVENNIC_STROKE_ORDER_FILE} ${TRAVENNIC_STROKE_ORDER_LICENCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stroke_data_dir}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_stroke_order.py
            --package ${TRAVENNIC_STROKE_ORDER_PACKAGE} --cache ${stroke_package_dir}
            --out ${TRAVENNIC_STROKE_ORDER_FILE} --licence ${TRAVENNIC_STROKE_ORDER_LICENCE}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_stroke_order.py ${TRAVENNIC_STROKE_ORDER_PACKAGE}
    COMMENT "Making the stroke-order data file from ${stroke_package_name}"
    VERBATIM)
add_custom_target(stroke_order_data ALL
    DEPENDS ${TRAVENNIC_STROKE_ORDER_FILE} ${TRAVENNIC_STROKE_ORDER_LICENCE})

if(WIN32)
    set(stroke_data_destination .)
else()
    set(stroke_data_destination ${CMAKE_INSTALL_DATADIR}/travennic)
endif()
install(FILES ${TRAVENNIC_STROKE_ORDER_FILE} ${TRAVENNIC_STROKE_ORDER_LICENCE} DESTINATION ${stroke_data_destination})
