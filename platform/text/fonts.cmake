# Generated fonts: tools/fontgen turns Debian's console fonts (console-setup-linux) and Hershey
# fonts (hershey-fonts-data) into a C++ source in the build folder. Nothing generated is committed.
set(RASTERLAB_CONSOLE_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder of the FullCyrSlav-VGA console fonts")
set(RASTERLAB_HERSHEY_FONT_DIR /usr/share/hershey-fonts CACHE PATH "Folder of the Hershey .jhf fonts")

set(rasterlab_font_inputs
  ${RASTERLAB_CONSOLE_FONT_DIR}/FullCyrSlav-VGA8.psf.gz
  ${RASTERLAB_CONSOLE_FONT_DIR}/FullCyrSlav-VGA14.psf.gz
  ${RASTERLAB_CONSOLE_FONT_DIR}/FullCyrSlav-VGA16.psf.gz
  ${RASTERLAB_HERSHEY_FONT_DIR}/futural.jhf
  ${RASTERLAB_HERSHEY_FONT_DIR}/cyrillic.jhf
  ${RASTERLAB_HERSHEY_FONT_DIR}/cyrilc_1.jhf)
foreach(font ${rasterlab_font_inputs})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font file ${font} is missing. rasterlab builds its fonts from the Debian "
                        "packages console-setup-linux (console fonts) and hershey-fonts-data (Hershey "
                        "fonts): install them with tools/install-debian-packages.")
  endif()
endforeach()

set(rasterlab_fonts_source ${CMAKE_CURRENT_BINARY_DIR}/text/fonts_generated.cpp)
add_custom_command(
  OUTPUT ${rasterlab_fonts_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/text
  COMMAND fontgen ${rasterlab_fonts_source} ${rasterlab_font_inputs}
  DEPENDS fontgen ${rasterlab_font_inputs}
  COMMENT "Generating the font tables from the console and Hershey fonts"
  VERBATIM)
target_sources(rasterlab_platform PRIVATE ${rasterlab_fonts_source})
