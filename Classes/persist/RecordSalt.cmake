# The salt of the signed preference records is a build setting: two printable
# ASCII characters, the same for every record. A build with another salt reads
# every record of an existing store as tampered and starts with a first run.
set(KOB_RECORD_SALT "k7" CACHE STRING
    "Salt of the signed preference records: two printable ASCII characters, not '|'")

# The salt as character codes, so that quotes, backslashes and spaces need no
# escaping on the compiler's command line.
function(kob_record_salt_codes out)
  string(LENGTH "${KOB_RECORD_SALT}" length)
  if(NOT length EQUAL 2)
    message(FATAL_ERROR "KOB_RECORD_SALT must be exactly two characters, got '${KOB_RECORD_SALT}'")
  endif()
  string(HEX "${KOB_RECORD_SALT}" hex)
  set(codes "")
  foreach(offset 0 2)
    string(SUBSTRING "${hex}" ${offset} 2 byte)
    math(EXPR code "0x${byte}")
    if(code LESS 32 OR code GREATER 126 OR code EQUAL 124)
      message(FATAL_ERROR "KOB_RECORD_SALT must be printable ASCII without '|', got '${KOB_RECORD_SALT}'")
    endif()
    list(APPEND codes "0x${byte}")
  endforeach()
  list(JOIN codes "," codes)
  set(${out} ${codes} PARENT_SCOPE)
endfunction()

# Passes the salt to the sources of the game library that sign records.
function(kob_add_record_salt_to_sources)
  kob_record_salt_codes(codes)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY kobgame PROPERTIES
    COMPILE_DEFINITIONS "KOB_RECORD_SALT_CODES=${codes}")
endfunction()

# Passes the salt to `target` (tests that check the signed form on their own).
function(kob_add_record_salt target)
  kob_record_salt_codes(codes)
  target_compile_definitions(${target} PRIVATE KOB_RECORD_SALT_CODES=${codes})
endfunction()
