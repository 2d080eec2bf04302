# Run by `cmake --install`: writes the desktop entry and its menu script with the installed paths
# of the launcher, the menu script and the icon, and one action for each program of the launcher's
# list (taken from the launcher itself, so the two never differ).
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(rasterlab_launcher "${prefix}/${bindir}/rasterlab")
set(rasterlab_choose "${prefix}/${libexecdir}/rasterlab/choose")
set(rasterlab_icon "${prefix}/${datadir}/icons/hicolor/128x128/apps/rasterlab.png")

execute_process(COMMAND "${launcher_built}" OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${launcher_built} could not list the programs (status ${status})")
endif()
string(REGEX MATCHALL "\n  [a-z]+  +[^\n]+" rows "${listing}")
set(rasterlab_actions "")
set(action_groups "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\n  ([a-z]+)  +(.+)$" ignored "${row}")
  string(APPEND rasterlab_actions "${CMAKE_MATCH_1};")
  string(APPEND action_groups "\n[Desktop Action ${CMAKE_MATCH_1}]\nName=${CMAKE_MATCH_1}: ${CMAKE_MATCH_2}\n"
                              "Exec=\"${rasterlab_launcher}\" ${CMAKE_MATCH_1}\n")
endforeach()
if(rasterlab_actions STREQUAL "")
  message(FATAL_ERROR "no programs in the list of ${launcher_built}:\n${listing}")
endif()

configure_file("${packaging}/rasterlab.desktop.in" "${staging}/rasterlab.desktop" @ONLY)
file(APPEND "${staging}/rasterlab.desktop" "${action_groups}")
configure_file("${packaging}/rasterlab-choose.in" "${staging}/choose" @ONLY)
file(INSTALL "${staging}/rasterlab.desktop" DESTINATION "${prefix}/${datadir}/applications")
file(INSTALL "${staging}/choose" DESTINATION "${prefix}/${libexecdir}/rasterlab"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
