# The sound synthesiser: its sounds repeat byte for byte (Vorbis included),
# sox reads them as 22050 Hz mono 16-bit of the length their sources say,
# loops run on without a click or a gap, and faulty sources fail naming
# the file and line.
find_program(TARNWICK_SOXI soxi REQUIRED)
set(synth_here ${CMAKE_CURRENT_SOURCE_DIR}/synth)
add_test(NAME synth_reproducible
  COMMAND ${CMAKE_COMMAND} -DSYNTH=$<TARGET_FILE:synth> -DOGGENC=${TARNWICK_OGGENC} -DSERIAL=1861
          -DSOUNDS=${PROJECT_SOURCE_DIR}/data/sounds -DMUSIC=${PROJECT_SOURCE_DIR}/data/music
          -DBUILT=${TARNWICK_SOUNDS_DIR}/fx -DWORK=${CMAKE_CURRENT_BINARY_DIR}/synth-reproducible
          -P ${synth_here}/Reproducible.cmake)
if(TARNWICK_PYTHON)
  add_test(NAME synth_format
    COMMAND ${TARNWICK_PYTHON} ${synth_here}/soundcheck.py format ${TARNWICK_SOUNDS_DIR}/fx
            ${TARNWICK_SOUND_RECIPES} ${TARNWICK_MUSIC_SCORES})
  # Every loop the sound sets play, and the music before and after Vorbis.
  file(GLOB loop_recipes ${PROJECT_SOURCE_DIR}/data/sounds/*/*.sfx)
  set(loops)
  foreach(recipe ${loop_recipes})
    file(STRINGS ${recipe} loop REGEX "^[ \t]*loop([ \t]|$)")
    if(loop)
      get_filename_component(name ${recipe} NAME_WE)
      get_filename_component(folder ${recipe} DIRECTORY)
      get_filename_component(folder ${folder} NAME)
      list(APPEND loops ${TARNWICK_SOUNDS_DIR}/fx/${folder}/${name}.wav)
    endif()
  endforeach()
  foreach(score ${TARNWICK_MUSIC_SCORES})
    get_filename_component(name ${score} NAME_WE)
    set(music ${TARNWICK_SOUNDS_DIR}/fx/music/${name})
    list(APPEND loops ${music}.ogg ${TARNWICK_SOUNDS_DIR}/render/${name}.wav)
    file(STRINGS ${score} intro REGEX "^[ \t]*loopstart[ \t]+([2-9]|[1-9][0-9])")
    if(intro)
      list(APPEND loops ${music}-intro.ogg:${music}.ogg)
    endif()
  endforeach()
  add_test(NAME synth_loops COMMAND ${TARNWICK_PYTHON} ${synth_here}/soundcheck.py loops ${loops})
  add_test(NAME synth_loop_check_catches_faults COMMAND ${TARNWICK_PYTHON} ${synth_here}/soundcheck.py selftest)
endif()
foreach(fault "unknown-key.sfx|unknown-key.sfx:4: unknown key: colour"
              "bad-note.score|bad-note.score:6: not a note: H4"
              "short-song.score|the song lasts 16 steps, the score's bars make 32"
              "loop-without-length.sfx|loop-without-length.sfx: a loop needs a length")
  string(REPLACE "|" ";" fault "${fault}")
  list(GET fault 0 file)
  list(GET fault 1 message)
  add_test(NAME synth_rejects_${file} COMMAND synth ${synth_here}/fixtures/${file} ${CMAKE_CURRENT_BINARY_DIR}/${file}.wav)
  set_tests_properties(synth_rejects_${file} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
endforeach()

# The data check's sound rules catch what they are for.
find_program(TARNWICK_SOX sox REQUIRED)
add_test(NAME datacheck_sound_faults
  COMMAND ${CMAKE_COMMAND} -DSOX=${TARNWICK_SOX} -DPACKER=$<TARGET_FILE:packer> -DDATACHECK=$<TARGET_FILE:datacheck>
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/datacheck-sound-faults -P ${synth_here}/BadSounds.cmake)

# Spectrograms to look at (not part of the tests): every sound drawn by sox
# into build/sounds/preview/<folder>-<name>.png, with
# "cmake --build build --target sound_previews".
set(previews)
foreach(sound ${TARNWICK_SOUND_FILES})
  get_filename_component(name ${sound} NAME_WE)
  get_filename_component(folder ${sound} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  set(png ${TARNWICK_SOUNDS_DIR}/preview/${folder}-${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNWICK_SOUNDS_DIR}/preview
    COMMAND ${TARNWICK_SOX} ${sound} -n spectrogram -x 800 -y 257 -t ${folder}/${name} -o ${png}
    DEPENDS ${sound}
    VERBATIM)
  list(APPEND previews ${png})
endforeach()
add_custom_target(sound_previews DEPENDS ${previews})
