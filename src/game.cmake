# The game's subsystems, each a static library lintas_<folder> built by its own CMakeLists.txt.
# Order matters only for readability: a subsystem links the ones it builds on.
foreach(subsystem profile vehicle camera world traffic trip menu media ads)
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/${subsystem}/CMakeLists.txt)
    add_subdirectory(src/${subsystem})
  endif()
endforeach()
