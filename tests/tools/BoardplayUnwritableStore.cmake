# boardplay with --store on a read-only folder: the level cannot be saved, so
# there is no "saved" event, an error says why and the status is 1. Root
# ignores a folder's mode, so the folder is a read-only mount in a user
# namespace of its own; where the kernel refuses one the test is skipped.
# Inputs: BOARDPLAY (the executable), SCRIPT, WORK (a folder of its own).

foreach(input BOARDPLAY SCRIPT WORK)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "BoardplayUnwritableStore.cmake needs -D${input}=...")
  endif()
endforeach()

execute_process(COMMAND unshare -Urm true RESULT_VARIABLE refused OUTPUT_QUIET ERROR_VARIABLE why)
if(NOT refused EQUAL 0)
  message("SKIPPED: 'unshare -Urm' is refused here, so no read-only folder can be made: ${why}")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
set(store ${WORK}/store)
file(MAKE_DIRECTORY ${store})
execute_process(
  COMMAND unshare -Urm sh -c
          "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$1\" --json --store \"$0\" --seed 3 --level 13 --script \"$2\""
          ${store} ${BOARDPLAY} ${SCRIPT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE log
  RESULT_VARIABLE status)

if(NOT status EQUAL 1)
  message(FATAL_ERROR "boardplay exited with ${status}, not 1:\n${output}\n${log}")
endif()
string(FIND "${output}" "\"event\":\"saved\"" saved)
if(NOT saved EQUAL -1)
  message(FATAL_ERROR "a level that could not be stored was reported saved:\n${output}")
endif()
string(FIND "${output}" "could not be saved" said)
if(said EQUAL -1)
  message(FATAL_ERROR "no error says the level could not be saved:\n${output}")
endif()
