# Packs a copy of the game's archive with one line appended to one of its
# files and expects the data check to fail with the given message.
#   cmake -DTREE=<archive tree> -DPACKER=... -DDATACHECK=... -DFILE=<path in the tree>
#         -DLINE=<text> -DMESSAGE=<regex> -DWORK=... -P ScreensCheck.cmake
# A "~" in LINE stands for ";", which a CMake argument cannot carry.
file(REMOVE_RECURSE ${WORK})
file(COPY ${TREE}/ DESTINATION ${WORK}/tree)
string(REPLACE "~" ";" LINE "${LINE}")
file(APPEND ${WORK}/tree/${FILE} "\n${LINE}\n")
execute_process(COMMAND ${PACKER} ${WORK}/tree ${WORK}/dl.bin RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packer failed: ${rc}")
endif()
execute_process(COMMAND ${DATACHECK} ${WORK}/dl.bin RESULT_VARIABLE rc ERROR_VARIABLE errors OUTPUT_QUIET)
file(REMOVE_RECURSE ${WORK})
if(rc EQUAL 0)
  message(FATAL_ERROR "the data check passed ${FILE} with \"${LINE}\"")
endif()
if(NOT errors MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the data check failed, but not with \"${MESSAGE}\":\n${errors}")
endif()
