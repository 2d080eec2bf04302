# The warnings rasterlab is written to: set on each of its own targets, never on the directory, so
# a project that adds rasterlab with add_subdirectory keeps its own flags for its own targets.
set(rasterlab_warning_options -Wall -Wextra -Wpedantic -Wshadow
    # Designated initializers that leave members at their defaults are intended.
    -Wno-missing-field-initializers)
# GCC 12 reports false overlaps in std::string copies at -O3 (-Wrestrict); that check is off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND rasterlab_warning_options -Wno-restrict)
endif()
if(RASTERLAB_WERROR)
  list(APPEND rasterlab_warning_options -Werror)
endif()

# Every target that compiles something, in DIRECTORY and the folders below it. Called deferred, at
# the end of the top-level folder, so that targets defined late are included.
function(rasterlab_add_warnings directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE ${rasterlab_warning_options})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    rasterlab_add_warnings("${subdirectory}")
  endforeach()
endfunction()
