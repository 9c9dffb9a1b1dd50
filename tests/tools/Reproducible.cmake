# Renders a font recipe twice into two fresh folders and fails unless both
# runs, and the font the build made, agree byte for byte.
# The font's pictures are the ones the build rendered (fonts/<name>-pictures).
#   cmake -DFONTTOOL=... -DFACES=... -DRECIPE=... -DBUILT=<fonts folder> -DWORK=... -P Reproducible.cmake
get_filename_component(name ${RECIPE} NAME_WE)
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${FONTTOOL} --faces ${FACES} --pictures ${BUILT}/${name}-pictures ${RECIPE} ${WORK}/${run}/${name}.fmc ${WORK}/${run}/${name}.png
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fonttool failed on ${RECIPE}: ${rc}")
  endif()
endforeach()
foreach(ext fmc png)
  file(SHA256 ${WORK}/a/${name}.${ext} first)
  file(SHA256 ${WORK}/b/${name}.${ext} second)
  file(SHA256 ${BUILT}/${name}.${ext} built)
  if(NOT first STREQUAL second OR NOT first STREQUAL built)
    message(FATAL_ERROR "${name}.${ext} differs between runs: ${first} ${second} ${built}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
