# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and Qt need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KVIZ_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVIZ_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVIZ_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KVIZ_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${KVIZ_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KVIZ_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and from the prefixes given in
# CMAKE_PREFIX_PATH (the cross-built Qt and libraries); programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KVIZ_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The project's own build (the `windows` preset) finds the cross-built Qt, libcsv, libzip and
# libxlsxwriter in the cache that scripts/build-qt-windows fills; Qt's build tools (moc, rcc, uic)
# are the build machine's.
if(KVIZ_WINDOWS_CACHE)
    set(KVIZ_WINDOWS_PREFIXES ${KVIZ_WINDOWS_CACHE}/qt-6.4.2-mingw64 ${KVIZ_WINDOWS_CACHE}/libcsv-mingw64
        ${KVIZ_WINDOWS_CACHE}/libzip-mingw64 ${KVIZ_WINDOWS_CACHE}/libxlsxwriter-mingw64)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KVIZ_WINDOWS_PREFIXES})
    list(APPEND CMAKE_PREFIX_PATH ${KVIZ_WINDOWS_PREFIXES})
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
    # Windows programs built here run under Wine: the sample banks are built by kerdesbank.exe,
    # and ctest runs the tests through it.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
endif()
