# Cross toolchain for 64-bit Windows: Debian's MinGW-w64 with POSIX threads (std::thread and
# friends, which Qt needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HR_MINGW}-windres)
set(CMAKE_AR /usr/bin/${HR_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${HR_MINGW}-ranlib CACHE FILEPATH "")
# The Qt prefix, when given as CMAKE_FIND_ROOT_PATH on the command line, stays searched.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${HR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
