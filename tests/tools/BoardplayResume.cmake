# Quitting boardplay in the middle of a level with --store and starting it
# again resumes the game exactly: the state of the "saved" event of the first
# run equals that of the "start" event of the second, which says it resumed.
# Inputs: BOARDPLAY (the executable), SCRIPT, WORK (a folder of its own).

foreach(input BOARDPLAY SCRIPT WORK)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "BoardplayResume.cmake needs -D${input}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(store ${WORK}/store)
file(WRITE ${WORK}/quit.txt "quit\n")

function(run_boardplay script output)
  execute_process(
    COMMAND ${BOARDPLAY} --json --store ${store} --seed 3 --level 13 --script ${script}
    OUTPUT_FILE ${output}
    ERROR_VARIABLE log
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "boardplay exited with ${status}:\n${log}")
  endif()
endfunction()

# The first JSON line of `file` whose event is `event`.
function(find_event file event out)
  file(STRINGS ${file} lines)
  foreach(line IN LISTS lines)
    string(JSON name ERROR_VARIABLE bad GET "${line}" event)
    if(name STREQUAL event)
      set(${out} "${line}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no \"${event}\" event in ${file}")
endfunction()

run_boardplay(${SCRIPT} ${WORK}/first.jsonl)
run_boardplay(${WORK}/quit.txt ${WORK}/second.jsonl)
find_event(${WORK}/first.jsonl saved saved)
find_event(${WORK}/second.jsonl start start)

string(JSON resumed GET "${start}" resumed)
if(NOT resumed STREQUAL "ON")
  message(FATAL_ERROR "the second start did not resume the saved game:\n${start}")
endif()
foreach(key hand storage score gold power strength moves board tasks)
  string(JSON before GET "${saved}" ${key})
  string(JSON after GET "${start}" ${key})
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${key} differs after the restart:\n  saved   ${before}\n  resumed ${after}")
  endif()
endforeach()
# The saved game has enemies on its board, so their restoring is covered.
string(JSON board GET "${saved}" board)
if(NOT board MATCHES "41" OR NOT board MATCHES "42")
  message(FATAL_ERROR "the saved game was meant to hold a General and a Taoist:\n${board}")
endif()
