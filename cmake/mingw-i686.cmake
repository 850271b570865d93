# The program as users get it: 32-bit, for Windows XP to 11.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QV_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
find_program(QV_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QV_WINE})
