# The test sources of one folder below root: every .cpp beneath it except
# those in fuzz/ and e2e/ folders, which are built on their own. The match
# is on paths inside root, so that a checkout placed under a directory of
# the same name keeps its tests.
# (CONFIGURE_DEPENDS is left out in script mode, where the check runs it.)
function(tarnwick_test_sources out root folder)
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB_RECURSE found RELATIVE ${root} ${root}/${folder}/*.cpp)
  else()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${root} ${root}/${folder}/*.cpp)
  endif()
  list(FILTER found EXCLUDE REGEX "(^|/)(fuzz|e2e)/")
  list(TRANSFORM found PREPEND ${root}/)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
