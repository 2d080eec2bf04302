# rasterlab_add_window_test(NAME [NEEDS target ...] [TIMEOUT seconds] [PASS_REGULAR_EXPRESSION regex]
#                           COMMAND script argument ...)
# Registers a real-window test: a script that moves itself onto a virtual X display
# (tests/support/virtual_display.sh). It is registered only when every NEEDS target is built, is
# skipped when it exits with 77 (no xvfb-run outside CI), runs alone on the display (the lock
# virtual_display) and is stopped after TIMEOUT seconds (120 unless given).
function(rasterlab_add_window_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;PASS_REGULAR_EXPRESSION" "NEEDS;COMMAND")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_COMMAND)
    message(FATAL_ERROR "rasterlab_add_window_test(${name}): give the script after COMMAND")
  endif()
  foreach(target IN LISTS arg_NEEDS)
    if(NOT TARGET ${target})
      return()
    endif()
  endforeach()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${arg_TIMEOUT} RESOURCE_LOCK virtual_display)
  if(DEFINED arg_PASS_REGULAR_EXPRESSION)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${arg_PASS_REGULAR_EXPRESSION}")
  endif()
endfunction()
