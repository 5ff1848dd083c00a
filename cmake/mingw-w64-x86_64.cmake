# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (scripts/build-windows.sh).
# The posix thread model: GCC 12's win32 model has no std::thread or std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GW_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GW_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GW_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${GW_MINGW}-windres)
# Libraries come from the mingw sysroot and the third-party prefix of the build, never the host.
# GW_THIRD_PARTY_PREFIX (environment): where build-windows.sh installs libzip, pugixml, GoogleTest.
set(CMAKE_FIND_ROOT_PATH /usr/${GW_MINGW} $ENV{GW_THIRD_PARTY_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Programs that run on their own: no libgcc, libstdc++ or winpthread DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
