# What `cmake --install` puts where, in the GNU folders under the prefix: the launcher in bin/; the
# nine programs in libexec/rasterlab/, where the launcher looks for them (their names are too
# common for bin/); the graphics library with its headers, CMake package and pkg-config file; the
# man page, the desktop entry and its icon; the documentation with the tour's pictures.
# Components: "programs" (the Debian package rasterlab) and "development" (rasterlab-dev).
include(CMakePackageConfigHelpers)

set(rasterlab_libexec_dir ${CMAKE_INSTALL_LIBEXECDIR}/rasterlab)
set(rasterlab_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/rasterlab)

if(TARGET rasterlab)
  install(TARGETS rasterlab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
endif()
foreach(program IN LISTS rasterlab_programs)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${rasterlab_libexec_dir} COMPONENT programs)
  endif()
endforeach()

install(TARGETS rasterlab_platform EXPORT rasterlab_targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/include/rasterlab
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT rasterlab_targets NAMESPACE rasterlab:: FILE rasterlab-targets.cmake
        DESTINATION ${rasterlab_cmake_dir} COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/rasterlab-config.cmake.in
                              ${PROJECT_BINARY_DIR}/rasterlab-config.cmake
                              INSTALL_DESTINATION ${rasterlab_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/rasterlab-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/rasterlab-config.cmake ${PROJECT_BINARY_DIR}/rasterlab-config-version.cmake
        DESTINATION ${rasterlab_cmake_dir} COMPONENT development)
# pkg-config's file names its folders from the prefix it is installed under (${pcfiledir}), so it
# stays right for `cmake --install --prefix` and for the Debian package alike.
file(RELATIVE_PATH rasterlab_pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/rasterlab.pc.in ${PROJECT_BINARY_DIR}/rasterlab.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/rasterlab.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

# The documentation: the README with the tour's pictures beside it as it links them, the licence.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
foreach(program IN LISTS rasterlab_programs ITEMS launcher)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${program}/README.md)
    install(FILES ${PROJECT_SOURCE_DIR}/${program}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/${program}
            COMPONENT programs)
  endif()
endforeach()

# The examples' sources, to copy and build against the installed library.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rasterlab/examples
        COMPONENT development)
