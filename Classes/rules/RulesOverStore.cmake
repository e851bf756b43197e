# Programs that play the rules against the real preference store (the store
# tests of the rules, the save benchmark, boardplay) get the store from the
# library the embedded VM loads, kobgame, which holds kob_persist and kob_base
# (and, with the desktop runner, the rules and the data readers too). A
# second, static copy in the program would be a second store whose VM is
# never set, so these programs link kob_embedded_jvm instead of kob_rules and
# compile in only what kobgame lacks.
include(${PROJECT_SOURCE_DIR}/jni/ObjectsBesideKobgame.cmake)
function(kob_use_rules_over_embedded_jvm target)
  find_package(Threads REQUIRED)
  kob_add_objects_missing_from_kobgame(${target} kob_rules kob_data)
  target_link_libraries(${target} PRIVATE kob_embedded_jvm Threads::Threads)
endfunction()
