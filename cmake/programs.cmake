# The programs: their list (programs.txt at the root: a name, a tab, a one-line description), how
# the tools run each one (NAME/runs.txt), and rasterlab_add_program, which builds every program the
# same way. The list is read once here; the launcher's table and the reliability tests' list are
# generated from it into generated/program_list.inc, the page's into program_list.js. The web
# build (web/CMakeLists.txt) includes this file too.
set(rasterlab_root ${CMAKE_CURRENT_LIST_DIR}/..)
# A program's drawing calls carry the file they are made in (for the journal, the replay and the
# lens): named from the project's root, as the embedded sources are, not by this machine's path.
get_filename_component(rasterlab_root_path ${rasterlab_root} ABSOLUTE)
add_compile_options(-fmacro-prefix-map=${rasterlab_root_path}/=)

# Sets rasterlab_programs to the names in programs.txt, in its order, and rasterlab_program_lines
# to the descriptions. A malformed line stops the configuration with its number.
function(rasterlab_read_programs)
  set(list_file ${rasterlab_root}/programs.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines ENCODING UTF-8)
  set(names "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^([a-z][a-z0-9_]*)\t([^\t]+)$")
      message(FATAL_ERROR "programs.txt line ${number}: expected a lower-case name, a tab and a description")
    endif()
    if(CMAKE_MATCH_1 IN_LIST names)
      message(FATAL_ERROR "programs.txt line ${number}: ${CMAKE_MATCH_1} is listed twice")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
    set(rasterlab_program_line_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  endforeach()
  set(rasterlab_programs ${names} PARENT_SCOPE)
endfunction()

# Sets runs_<field> for each field of NAME/runs.txt ("field<TAB>value" lines, # comments).
function(rasterlab_read_runs name)
  set(runs_file ${rasterlab_root}/${name}/runs.txt)
  if(NOT EXISTS ${runs_file})
    message(FATAL_ERROR "${name}/runs.txt is missing: it says how the tools run ${name}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${runs_file})
  file(STRINGS ${runs_file} lines ENCODING UTF-8)
  foreach(field statuses keys slow pictures replay_every still shows)
    set(runs_${field} "")
    set(found_${field} FALSE)
  endforeach()
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^(statuses|keys|slow|pictures|replay_every|still|shows)\t(.*)$")
      message(FATAL_ERROR "${name}/runs.txt: not a known field and a tab: ${line}")
    endif()
    set(runs_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(found_${CMAKE_MATCH_1} TRUE)
  endforeach()
  foreach(field statuses keys slow pictures replay_every still shows)
    if(NOT found_${field})
      message(FATAL_ERROR "${name}/runs.txt has no '${field}' line")
    endif()
  endforeach()
endfunction()

# TEXT as a C++ string literal.
function(rasterlab_cxx_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# generated/program_list.inc: one RASTERLAB_PROGRAM(name, description, statuses, keys, slow,
# pictures, replay_every, still) line per program, for the launcher and the reliability tests to
# include with their own definition of the macro. Rewritten only when it changes.
function(rasterlab_write_program_list)
  set(text "// Generated from programs.txt and each program's runs.txt when the build is configured.\n")
  foreach(name IN LISTS rasterlab_programs)
    rasterlab_read_runs(${name})
    if(NOT runs_slow MATCHES "^[0-9]+$" OR NOT runs_replay_every MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${name}/runs.txt: slow and replay_every are whole numbers")
    endif()
    if(NOT runs_statuses MATCHES "^[0-9]+( [0-9]+)*$")
      message(FATAL_ERROR "${name}/runs.txt: statuses are numbers separated by spaces")
    endif()
    set(fields "")
    foreach(value "${name}" "${rasterlab_program_line_${name}}" "${runs_statuses}" "${runs_keys}")
      rasterlab_cxx_string(quoted "${value}")
      string(APPEND fields "${quoted}, ")
    endforeach()
    rasterlab_cxx_string(pictures "${runs_pictures}")
    rasterlab_cxx_string(still "${runs_still}")
    string(APPEND text "RASTERLAB_PROGRAM(${fields}${runs_slow}, ${pictures}, ${runs_replay_every}, ${still})\n")
  endforeach()
  rasterlab_write_if_changed(${PROJECT_BINARY_DIR}/generated/program_list.inc "${text}")
endfunction()

# OUT (a JavaScript module): PROGRAM_LIST, each program's name, line, tour picture and what that
# picture shows, for the page's list of programs.
function(rasterlab_write_program_list_js out)
  set(text "// Generated from programs.txt and each program's runs.txt when the build is configured.\n")
  string(APPEND text "export const PROGRAM_LIST = [\n")
  foreach(name IN LISTS rasterlab_programs)
    rasterlab_read_runs(${name})
    set(fields "")
    foreach(pair "name=${name}" "line=${rasterlab_program_line_${name}}" "still=${name}-${runs_still}.png"
                 "shows=${runs_shows}")
      string(FIND "${pair}" "=" at)
      string(SUBSTRING "${pair}" 0 ${at} key)
      math(EXPR at "${at} + 1")
      string(SUBSTRING "${pair}" ${at} -1 value)
      rasterlab_cxx_string(quoted "${value}")  # a C++ literal is a JavaScript one here
      string(APPEND fields " ${key}: ${quoted},")
    endforeach()
    string(APPEND text "  {${fields} },\n")
  endforeach()
  string(APPEND text "];\n")
  rasterlab_write_if_changed(${out} "${text}")
endfunction()

# Writes TEXT to FILE, leaving the file (and what depends on it) alone when it already holds it.
function(rasterlab_write_if_changed file text)
  file(WRITE ${file}.new "${text}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

# rasterlab_add_program(NAME [SOURCES main.cpp ...] [MODULES file.cpp ...] [LINK target ...]
#                       [TESTS tests/file.cpp ...])
# Builds the program NAME from SOURCES (default main.cpp). MODULES, the routines the tests call
# in-process, go into the library NAME_modules that the program and its tests link; LINK is what
# that code needs besides the platform. The tests are one GoogleTest executable, NAME_tests, which
# finds the program as NAME_PATH (upper case), e.g. OCTANTS_PATH.
function(rasterlab_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;MODULES;LINK;TESTS")
  if(NOT arg_SOURCES)
    set(arg_SOURCES main.cpp)
  endif()
  set(uses rasterlab_platform ${arg_LINK})
  if(arg_MODULES)
    add_library(${name}_modules STATIC ${arg_MODULES})
    target_include_directories(${name}_modules PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_modules PUBLIC ${uses})
    set(uses ${name}_modules)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${uses})
  rasterlab_embed_sources(${name} ${arg_LINK})

  if(RASTERLAB_TESTS AND arg_TESTS)
    string(TOUPPER ${name} upper)
    add_executable(${name}_tests ${arg_TESTS})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_tests PRIVATE ${uses} rasterlab_test_support GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE ${upper}_PATH="$<TARGET_FILE:${name}>")
    add_dependencies(${name}_tests ${name})
    # The same sources as the program's: tests check the lines its journal names against them.
    rasterlab_embed_sources(${name}_tests ${arg_LINK})
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 30)
  endif()
endfunction()

# The program's sources (its folder's, and those of the libraries of the project it links, such as
# plotmenu) embedded in it, for the replay and the lens to show the line that drew a pixel. Calls
# name their files relative to the root (-fmacro-prefix-map above), as these are.
function(rasterlab_embed_sources name)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(library IN LISTS ARGN)
    if(TARGET ${library})
      get_target_property(folder ${library} SOURCE_DIR)
      file(GLOB more CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
      list(APPEND files ${more})
    endif()
  endforeach()
  set(root ${rasterlab_root_path})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DROOT=${root} "-DFILES=${files}" -P ${root}/cmake/embed_sources.cmake
    DEPENDS ${files} ${root}/cmake/embed_sources.cmake
    COMMENT "Embedding the sources of ${name}" VERBATIM)
  target_sources(${name} PRIVATE ${out})
endfunction()
