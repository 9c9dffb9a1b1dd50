# Packs a hint file and a level whose hints each hold one fault (a hint
# without text, animations that do not read, triggers naming unknown hints
# or with a rectangle outside the cave), and fails unless the data check names every
# one; the same archive with the faults mended must pass.
#   cmake -DPACKER=... -DDATACHECK=... -DWORK=... -P BadHints.cmake
file(REMOVE_RECURSE ${WORK})

function(pack_and_check tree concepts level out rc_var errors_var)
  file(MAKE_DIRECTORY ${tree}/kavrel/levels)
  file(WRITE ${tree}/kavrel/concepts "${concepts}")
  file(WRITE ${tree}/kavrel/levels/hints.lev "${level}")
  execute_process(COMMAND ${PACKER} ${tree} ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "packer failed: ${rc}")
  endif()
  execute_process(COMMAND ${DATACHECK} ${out} RESULT_VARIABLE rc ERROR_VARIABLE errors OUTPUT_QUIET)
  set(${rc_var} ${rc} PARENT_SCOPE)
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

set(cave "+++++     +++++     +++++")
set(good_concepts "concept.names=ground,stone,silent\nconcept.ground=Dig.\nconcept.stone=Falls.\nconcept.stone.anim=${cave}:w2:c4\nconcept.silent=Quiet.\n")
set(good_level "concepts=ground@0,0;stone@2,1,3,1?2:0=<3,<1\nmap=\"s...\"\n")
pack_and_check(${WORK}/good "${good_concepts}" "${good_level}" ${WORK}/good.bin rc errors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the data check failed good hints:\n${errors}")
endif()

set(bad_concepts "concept.names=ground,stone,silent,short,odd\nconcept.ground=Dig.\nconcept.stone=Falls.\nconcept.stone.anim=${cave}:w2:c9\nconcept.short=Short.\nconcept.short.anim=+++++\nconcept.odd=Odd.\nconcept.odd.anim=:Q\n")
set(bad_level "concepts=ground;nosuch@2,1;stone@70,1\nmap=\"s...\"\n")
pack_and_check(${WORK}/bad "${bad_concepts}" "${bad_level}" ${WORK}/bad.bin rc errors)
if(rc EQUAL 0)
  message(FATAL_ERROR "the data check passed faulty hints:\n${errors}")
endif()
foreach(says
    "concept silent: has no text"
    "concept stone: its animation does not read: hint animation: a command's argument is out of range"
    "concept short: its animation does not read: hint animation: hint cave text: the text ends inside the cave"
    "concept odd: its animation does not read: hint animation: an unknown command"
    "kavrel/levels/hints.lev: [^\n]*trigger \"nosuch@2,1\": a concept name is not in concept.names"
    "kavrel/levels/hints.lev: [^\n]*trigger \"stone@70,1\": the rectangle is not col,row\\[,col2,row2\\] within the cave")
  if(NOT errors MATCHES "${says}")
    message(FATAL_ERROR "the data check did not say \"${says}\":\n${errors}")
  endif()
endforeach()
