list(APPEND VANTOR_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScheduleLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScheduleFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CronScheduler.cpp)
if(NOT WIN32)
  # rename() replaces its target in one step only on POSIX hosts.
  list(APPEND VANTOR_LOGIC_SOURCES ${CMAKE_CURRENT_LIST_DIR}/StdioScheduleFiles.cpp)
endif()
list(APPEND VANTOR_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CronPlatformWin32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cron.cpp)
