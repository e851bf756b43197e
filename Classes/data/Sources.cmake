# The data layer's sources. The INI reader is a list of its own, which the
# fuzzers build with their own instrumentation.
set(kob_ini_reader_sources
  ${CMAKE_CURRENT_LIST_DIR}/KobIniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KobIniParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KobIniValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConverter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringUtil.cpp
)
set(kob_data_sources
  ${kob_ini_reader_sources}
  ${CMAKE_CURRENT_LIST_DIR}/GameInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameInfoCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameInfoLevels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KobIniFileCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KobSemaphore.cpp
)
