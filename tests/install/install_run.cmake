# Installs the build into PREFIX, checks the layout, and runs the installed lintas from WORK:
# the menu, then the driving scene until the player's vehicle stands on the first terrain.
foreach(_arg BUILD PREFIX WORK)
  if(NOT DEFINED ${_arg})
    message(FATAL_ERROR "install_run.cmake needs -D${_arg}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}" "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${_err}")
endif()
foreach(_file bin/lintas share/applications/lintas.desktop
              share/icons/hicolor/scalable/apps/lintas.svg share/lintas/assets/map.json
              share/lintas/content/scenes/Play.scene.json share/lintas/content/scenes/Menu.scene.json
              share/lintas/content/settings.json)
  if(NOT EXISTS "${PREFIX}/${_file}")
    message(FATAL_ERROR "the install has no ${_file}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/lintas" --version OUTPUT_VARIABLE _version)
if(NOT _version MATCHES "^lintas [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version printed: ${_version}")
endif()

file(WRITE "${WORK}/start.jsonl"
  "{\"op\":\"frames\",\"n\":30}\n"
  "{\"op\":\"load\",\"scene\":\"Play\"}\n"
  "{\"op\":\"seconds\",\"s\":8}\n"
  "{\"op\":\"find\",\"tag\":\"Player\"}\n"
  "{\"op\":\"quit\"}\n")
execute_process(COMMAND "${PREFIX}/bin/lintas" --script start.jsonl --data data
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR _out MATCHES "\"ok\":false")
  message(FATAL_ERROR "the installed game failed (${_rc}):\n${_out}\n${_err}")
endif()
if(NOT _err MATCHES "Game files from ${PREFIX}/share/lintas")
  message(FATAL_ERROR "the installed game did not read its installed files:\n${_err}")
endif()
if(NOT _out MATCHES "\"objects\":\\[{\"active\":true")
  message(FATAL_ERROR "no player's vehicle in the installed game's trip:\n${_out}")
endif()
if(NOT EXISTS "${WORK}/data/prefs.db")
  message(FATAL_ERROR "the profile was not made in the working folder's data folder")
endif()
