# Programs that play the rules against the real preference store (the store
# tests of the rules, the save benchmark, boardplay) get the store from the
# library the embedded VM loads, kobgame, which holds kob_persist and kob_base.
# A second, static copy of those in the program would be a second store
# whose VM is never set, so these programs compile the rules and the data
# readers in and link kob_embedded_jvm instead of kob_rules.
function(kob_use_rules_over_embedded_jvm target)
  find_package(Threads REQUIRED)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:kob_rules> $<TARGET_OBJECTS:kob_data>)
  target_include_directories(${target} PRIVATE
    $<TARGET_PROPERTY:kob_rules,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:kob_data,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${target} PRIVATE kob_embedded_jvm Threads::Threads)
endfunction()
