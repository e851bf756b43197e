# Runs levelsim on levels 3 and 27, three games each, and checks that it
# exits cleanly and that its CSV has one line per level with the level's pass
# score read from level.ini and every game accounted for.
# cmake -DLEVELSIM=<exe> -DPOLICY=<name> -DOUT=<folder> -P smoke.cmake
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${LEVELSIM} --levels 3,27 --games 3 --max-moves 400 --policy ${POLICY} --quiet
          --csv ${OUT}/smoke.csv --markdown ${OUT}/smoke.md --tasks ${OUT}/smoke_tasks.md
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "levelsim exited with ${result}")
endif()

file(STRINGS ${OUT}/smoke.csv lines)
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected a header and two levels in smoke.csv, got ${count} lines")
endif()
foreach(index 1 2)
  list(GET lines ${index} line)
  string(REPLACE "," ";" fields "${line}")
  list(GET fields 0 level)
  list(GET fields 1 passScore)
  list(GET fields 3 games)
  if(NOT passScore GREATER 0 OR NOT games EQUAL 3)
    message(FATAL_ERROR "level ${level}: pass score ${passScore}, ${games} games in \"${line}\"")
  endif()
endforeach()

file(STRINGS ${OUT}/smoke_tasks.md taskRows REGEX "^\\| [12] \\| [1-4] \\|")
list(LENGTH taskRows taskCount)
# Section 1 has 30 + 30 + 18 + 11 variants, section 2 31 + 35 + 18 + 11.
if(NOT taskCount EQUAL 184)
  message(FATAL_ERROR "expected 184 task variants in smoke_tasks.md, got ${taskCount}")
endif()
