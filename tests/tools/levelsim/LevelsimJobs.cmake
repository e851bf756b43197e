# Plays the same games in one process and spread over three, and fails unless
# the tables, the task table and the score traces are the same byte for byte.
# cmake -DLEVELSIM=<exe> -DOUT=<folder> -P LevelsimJobs.cmake
file(MAKE_DIRECTORY ${OUT})
foreach(jobs 1 3)
  execute_process(
    COMMAND ${LEVELSIM} --levels 3,2,27 --games 5 --max-moves 150 --policy lookahead --jobs ${jobs} --quiet
            --markdown ${OUT}/levels_${jobs}.md --csv ${OUT}/levels_${jobs}.csv --tasks ${OUT}/tasks_${jobs}.md
            --trace ${OUT}/trace_${jobs}.csv
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "levelsim --jobs ${jobs} exited with ${result}")
  endif()
endforeach()
foreach(output levels.md levels.csv tasks.md trace.csv)
  string(REPLACE "." "_1." one ${output})
  string(REPLACE "." "_3." three ${output})
  file(READ ${OUT}/${one} first)
  file(READ ${OUT}/${three} second)
  if(first STREQUAL "")
    message(FATAL_ERROR "${one} is empty")
  endif()
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${three} differs from ${one}")
  endif()
endforeach()
