# Programs that start the embedded VM get the store (and whatever else of the
# game the desktop runner has taken in) from kobgame, the library the VM
# loads. A second, static copy of any of it in the program would be a second
# set of singletons, among them a store whose VM is never set, so such a
# program compiles in only the objects of the libraries kobgame lacks.
function(kob_add_objects_missing_from_kobgame target)
  get_target_property(kobgame_sources kobgame SOURCES)
  foreach(library ${ARGN})
    string(FIND "${kobgame_sources}" "TARGET_OBJECTS:${library}>" found)
    if(found EQUAL -1)
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${library}>)
    endif()
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()
