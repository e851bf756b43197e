# boardplay refuses what it cannot use, with a reason and status 2, and says
# when a command has nothing to do.
# Inputs: BOARDPLAY (the executable), WORK (a folder of its own).

foreach(input BOARDPLAY WORK)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "BoardplayArguments.cmake needs -D${input}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder)
file(WRITE ${WORK}/quit.txt "quit\n")
file(WRITE ${WORK}/undo.txt "undo\nquit\n")
file(WRITE ${WORK}/a-file "not a folder\n")

set(failures "")
# Each case: a name, the expected status, a text the output must hold, then the arguments.
function(expect name status text)
  execute_process(
    COMMAND ${BOARDPLAY} ${ARGN}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    RESULT_VARIABLE actual)
  string(FIND "${output}" "${text}" at)
  if(NOT actual EQUAL status OR at EQUAL -1)
    set(failures "${failures}\n${name}: status ${actual} (wanted ${status}), output without \"${text}\":\n${output}"
        PARENT_SCOPE)
  endif()
endfunction()

expect("a folder as the script" 2 "is a folder" --script ${WORK}/folder)
expect("a file as the store" 2 "wants a folder" --store ${WORK}/a-file --script ${WORK}/quit.txt)
expect("a negative seed" 2 "from 0 to 4294967295" --seed -1 --script ${WORK}/quit.txt)
expect("a seed past 32 bits" 2 "from 0 to 4294967295" --seed 4294967296 --script ${WORK}/quit.txt)
expect("the largest seed" 0 "\"event\":\"start\"" --json --seed 4294967295 --script ${WORK}/quit.txt)
expect("an undo at the start" 0 "nothing to take back" --json --seed 1 --script ${WORK}/undo.txt)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
