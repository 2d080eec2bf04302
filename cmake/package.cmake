# `cpack -G DEB` in the build folder: two Debian packages from the install components.
#   rasterlab      the launcher, the nine programs, the man page, the desktop entry, the docs;
#                  it depends on the run-time libraries only
#   rasterlab-dev  the static library, its headers, CMake and pkg-config files and the examples;
#                  it depends on rasterlab and on the libraries' -dev packages
set(CPACK_PACKAGE_NAME rasterlab)
set(CPACK_PACKAGE_VENDOR "the rasterlab developers")
set(CPACK_PACKAGE_CONTACT "the rasterlab developers <rasterlab@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # the programs without their debugging information
set(CPACK_COMPONENTS_ALL programs development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # rasterlab_1.0.0_amd64.deb, rasterlab-dev_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME rasterlab)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION education)
# What the programs load when they run: SDL2 for the window and Xlib (the window watches its X
# connection), both opened with dlopen when a window opens, libpng and giflib for snapshots and
# recordings, zlib under libpng, the C and C++ run-times. packaging/tests/deb_package_test.sh checks this list against the libraries the
# installed programs really need.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libpng16-16, libgif7, libx11-6, zlib1g, libc6, libstdc++6, libgcc-s1")
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
    "Nine interactive demonstrations of raster graphics algorithms (segment rasterisation, seed fills,
octant reflections, function and polar plots, a wireframe surface, a two-page cartoon) as they ran
on a 16-colour PC, in a window or headless, with slow motion, pause, screenshots, GIF recording
and replay of every pixel drawn.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME rasterlab-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "rasterlab (= ${PROJECT_VERSION}), libsdl2-dev, libpng-dev, libgif-dev, libx11-dev, pkgconf | pkg-config")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "rasterlab's 16-colour graphics and console library, for a program of your own that gets the
launcher's slow motion, replay, recording and window keys: find_package(rasterlab) gives
rasterlab::graphics; pkg-config --cflags --libs rasterlab; examples in /usr/share/rasterlab/examples.")
include(CPack)
