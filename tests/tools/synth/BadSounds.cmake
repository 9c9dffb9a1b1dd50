# Packs an archive of faulty sounds made by sox and a faulty sound set, and
# fails unless the data check names every fault.
#   cmake -DSOX=... -DPACKER=... -DDATACHECK=... -DWORK=... -P BadSounds.cmake
file(REMOVE_RECURSE ${WORK})
set(tree ${WORK}/tree)
file(MAKE_DIRECTORY ${tree}/fx/sfx ${tree}/fx/music ${tree}/kavrel/sounds)

function(sox output)
  execute_process(COMMAND ${SOX} -n ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sox failed making ${output}")
  endif()
endfunction()

set(sine -r 22050 -b 16)
sox(good -c 1 ${sine} ${tree}/fx/sfx/good.wav synth 0.2 sine 440 vol 0.2 fade 0.01 0.2 0.05)
sox(stereo -c 2 ${sine} ${tree}/fx/sfx/stereo.wav synth 0.2 sine 440 vol 0.2 fade 0.01 0.2 0.05)
sox(rate -c 1 -r 44100 -b 16 ${tree}/fx/sfx/rate.wav synth 0.2 sine 440 vol 0.2 fade 0.01 0.2 0.05)
sox(loud -c 1 ${sine} ${tree}/fx/sfx/loud.wav synth 0.2 square 440 vol 0.99)
sox(quiet -c 1 ${sine} ${tree}/fx/sfx/quiet.wav synth 0.2 sine 440 vol 0.01 fade 0.01 0.2 0.05)
# 441 Hz over 0.2513 s stops mid-cycle: a loop of it jumps.
sox(jump -c 1 ${sine} ${tree}/fx/music/jump.wav synth 0.2513 sine 441 vol 0.2)
sox(jumpy -c 1 ${sine} ${tree}/fx/sfx/jumpy.wav synth 0.2513 sine 441 vol 0.2)
file(WRITE ${tree}/kavrel/sounds/bad.snd
  "background=-1,sfx/jumpy.wav\n"
  "countdown=0,sfx/missing.wav\n"
  "start=0,*sfx/good,2,.wav,0\n"
  "xfloor=1,*sfx/,2,-,good.wav,jumpy.wav,1,2,-1\n"
  "diamondGet=0,sfx/good.wav;0,sfx/good.wav\n")

execute_process(COMMAND ${PACKER} ${tree} ${WORK}/bad.bin RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packer failed: ${rc}")
endif()
execute_process(COMMAND ${DATACHECK} ${WORK}/bad.bin RESULT_VARIABLE rc ERROR_VARIABLE errors OUTPUT_VARIABLE report)
if(rc EQUAL 0)
  message(FATAL_ERROR "the data check passed an archive of faulty sounds:\n${errors}")
endif()
foreach(expected
    "fx/sfx/stereo.wav: not mono"
    "fx/sfx/rate.wav: not 22050 Hz"
    "fx/sfx/loud.wav: peak"
    "fx/sfx/loud.wav: loudness"
    "fx/sfx/quiet.wav: loudness"
    "fx/music/jump.wav: the loop jumps"
    "bad.snd: background \\(sfx/jumpy.wav\\): the loop jumps"
    "bad.snd: countdown: sfx/missing.wav does not resolve"
    "bad.snd: xfloor \\(\\*sfx/,2,-,good.wav,jumpy.wav,1,2,-1\\) item 2 into 2: the loop jumps"
    "bad.snd: start: \\*sfx/good,2,.wav,0 does not resolve"
    "bad.snd: exitOpen: has no sound"
    "bad.snd: diamondGet: holds 2 of 8 definitions"
    "bad.snd: slot 1 is silent as the game loads the set"
    "bad.snd: slot 55 is silent as the game loads the set"
    "bytes")
  if(NOT errors MATCHES "${expected}" AND NOT report MATCHES "${expected}")
    message(FATAL_ERROR "the data check did not say \"${expected}\":\n${errors}")
  endif()
endforeach()
foreach(unexpected "good.wav: " "jumpy.wav: ")
  if(errors MATCHES "fx/sfx/${unexpected}")
    message(FATAL_ERROR "the data check found fault with ${unexpected}:\n${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
