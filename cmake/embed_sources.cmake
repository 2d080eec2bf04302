# Run as a script at build time: writes OUT, a C++ file that hands the text of each of FILES (a
# list of paths under ROOT) to the library when the program starts, under its path relative to
# ROOT, which is how the programs' calls name their files. The replay shows the line of the
# program that drew a pixel from these.
#   cmake -DOUT=... -DROOT=... -DFILES=a;b -P embed_sources.cmake
set(text "// Generated at build time from the program's sources.\n#include <cstddef>\n\n")
string(APPEND text "namespace rasterlab::detail {\n")
string(APPEND text "void register_program_source(const char* name, const unsigned char* text, std::size_t size);\n")
string(APPEND text "}  // namespace rasterlab::detail\n\nnamespace {\n\n")
set(calls "")
set(number 0)
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH name ${ROOT} ${file})
  file(READ ${file} bytes HEX)
  string(LENGTH "${bytes}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND text "const unsigned char source_${number}[] = {\n  ${bytes}0};\n\n")
  string(APPEND calls "    rasterlab::detail::register_program_source(\"${name}\", source_${number}, ${size});\n")
  math(EXPR number "${number} + 1")
endforeach()
string(APPEND text "struct Registration {\n  Registration() {\n${calls}  }\n} registration;\n\n}  // namespace\n")
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
