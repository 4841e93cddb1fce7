# One trip end to end: a fresh profile names the trip through the console, traffic on "High",
# then the demo run lets the autopilot drive it on the generated map until the finish panel
# is up.
# Checks the run ends well, the credit is the trip's fare (once: the demo reads the money a
# few seconds after the finish), the passengers boarded on the way paid 5 each, and the trip
# passed through every expected terrain scene.
# Arguments: LINTAS, ORIGIN, DESTINATION, DATA (a folder of its own), SCENES (";"-list),
# VEHICLE (optional: the garage's vehicle to drive; vehicle 0 otherwise).
foreach(_arg LINTAS ORIGIN DESTINATION DATA)
  if(NOT DEFINED ${_arg})
    message(FATAL_ERROR "drive_trip.cmake needs -D${_arg}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
# The menu's first frames make the profile; the trip (and the vehicle, as the garage would
# choose it) is named after that, as a player would.
set(_vehicle "")
if(DEFINED VEHICLE)
  set(_vehicle
    "{\"op\":\"prefsSet\",\"key\":\"Car${VEHICLE}\",\"int\":3}\n"
    "{\"op\":\"prefsSet\",\"key\":\"CarID\",\"int\":${VEHICLE}}\n")
  string(REPLACE ";" "" _vehicle "${_vehicle}")
endif()
file(WRITE "${DATA}/trip.jsonl"
  "{\"op\":\"frames\",\"n\":30}\n"
  "{\"op\":\"prefsSet\",\"key\":\"KotaAsal\",\"string\":\"${ORIGIN}\"}\n"
  "{\"op\":\"prefsSet\",\"key\":\"KotaTujuan\",\"string\":\"${DESTINATION}\"}\n"
  "${_vehicle}"
  "{\"op\":\"prefsSet\",\"key\":\"Traffic\",\"string\":\"High\"}\n"
  "{\"op\":\"quit\"}\n")
execute_process(COMMAND "${LINTAS}" --script "${DATA}/trip.jsonl" --data "${DATA}"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR _out MATCHES "\"ok\":false")
  message(FATAL_ERROR "naming the trip failed (${_rc}):\n${_out}\n${_err}")
endif()

execute_process(COMMAND "${LINTAS}" --demo --data "${DATA}"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
# A ";" would split the matches below into list items.
string(REPLACE ";" "," _out "${_out}")
message("${_out}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the trip ${ORIGIN} - ${DESTINATION} did not finish (exit ${_rc}):\n${_err}")
endif()
if(NOT _out MATCHES "Route: ${ORIGIN} - ${DESTINATION}, fare ([0-9]+)")
  message(FATAL_ERROR "the run drove another trip than ${ORIGIN} - ${DESTINATION}")
endif()
set(_fare ${CMAKE_MATCH_1})
if(_fare EQUAL 0)
  message(FATAL_ERROR "${ORIGIN} - ${DESTINATION} has no fare to credit")
endif()
string(REGEX MATCHALL "Finish panel shown[^\n]*credited [0-9]+" _finishes "${_out}")
list(LENGTH _finishes _count)
if(NOT _count EQUAL 1)
  message(FATAL_ERROR "the finish panel was reported ${_count} times")
endif()
string(REGEX MATCH "credited ([0-9]+)" _ "${_finishes}")
if(NOT CMAKE_MATCH_1 EQUAL _fare)
  message(FATAL_ERROR "credited ${CMAKE_MATCH_1}, the fare is ${_fare}")
endif()
# The autopilot serves the stops on its way (on its left): each passenger pays 5 once.
if(NOT _out MATCHES "Passengers: ([0-9]+) boarded at ([0-9]+) stops, fares ([0-9]+)")
  message(FATAL_ERROR "the run reported no passengers")
endif()
math(EXPR _expected "5 * ${CMAKE_MATCH_1}")
if(NOT CMAKE_MATCH_3 EQUAL _expected)
  message(FATAL_ERROR "${CMAKE_MATCH_1} passengers paid ${CMAKE_MATCH_3} in fares")
endif()
foreach(_scene IN LISTS SCENES)
  if(NOT _out MATCHES " ${_scene}( |\n)")
    message(FATAL_ERROR "the trip never had ${_scene} loaded")
  endif()
endforeach()
