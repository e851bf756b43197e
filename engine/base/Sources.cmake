# The object base's sources, shared by the game library and the fuzzers'
# own instrumented build.
set(kob_base_sources
  ${CMAKE_CURRENT_LIST_DIR}/Assert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoreleasePool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusyMarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameHook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThreadReleaseQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ref.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SharedStateLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8.cpp
)
