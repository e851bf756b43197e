# Runs the replay script through boardplay.
#   MODE=compare     writes ACTUAL and fails unless it equals EXPECTED byte for byte
#   MODE=regenerate  writes EXPECTED
# Inputs: BOARDPLAY (the executable), SCRIPT, EXPECTED, ACTUAL.

foreach(input BOARDPLAY SCRIPT EXPECTED ACTUAL MODE)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "BoardplayReplay.cmake needs -D${input}=...")
  endif()
endforeach()

if(MODE STREQUAL "regenerate")
  set(output ${EXPECTED})
else()
  set(output ${ACTUAL})
endif()

# The seed and level the transcript was made with; change them only together
# with a regenerated transcript.
execute_process(
  COMMAND ${BOARDPLAY} --json --seed 7 --level 2 --script ${SCRIPT}
  OUTPUT_FILE ${output}
  ERROR_VARIABLE log
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "boardplay exited with ${status}:\n${log}")
endif()

if(MODE STREQUAL "regenerate")
  message(STATUS "Wrote ${EXPECTED}")
  return()
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
  RESULT_VARIABLE different)
if(different)
  # diff writes straight to the test's output, which keeps its lines intact.
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u ${EXPECTED} ${ACTUAL})
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${ACTUAL})
  endif()
  message(FATAL_ERROR
    "The replay (${ACTUAL}) differs from ${EXPECTED}. "
    "If the change is intended, run the regenerate-boardplay-expected target.")
endif()
