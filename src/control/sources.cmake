list(APPEND VANTOR_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessCommands.cpp)
