# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows program loads besides itself, copied beside the programs in bin/ when the build is
# configured: Qt's DLLs and plugins from the cross-built Qt, MinGW's runtime DLLs, and Qt's
# Hungarian texts. The build folder then runs under Wine as it is, and the installer and the
# portable zip take bin/ whole.
get_target_property(kviz_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(kviz_qt_bin ${kviz_qt_core_dll} DIRECTORY)
get_filename_component(kviz_qt_prefix ${kviz_qt_bin} DIRECTORY)

set(kviz_runtime ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(MAKE_DIRECTORY ${kviz_runtime})

foreach(module Core Gui Widgets)
    file(COPY ${kviz_qt_bin}/Qt6${module}.dll DESTINATION ${kviz_runtime})
endforeach()
if(KVIZ_BUILD_TESTS)
    file(COPY ${kviz_qt_bin}/Qt6Test.dll DESTINATION ${kviz_runtime})
endif()

# The windows platform for the pupils, offscreen for the tests and the headless tools; the image
# formats a bank's pictures come in; the native look of the controls.
foreach(plugin platforms/qwindows platforms/qoffscreen imageformats/qgif imageformats/qjpeg
               imageformats/qico styles/qwindowsvistastyle)
    get_filename_component(folder ${plugin} DIRECTORY)
    file(COPY ${kviz_qt_prefix}/plugins/${plugin}.dll DESTINATION ${kviz_runtime}/${folder})
endforeach()

foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        find_file(found ${dll} PATHS /usr/${KVIZ_MINGW_TRIPLET}/lib NO_DEFAULT_PATH REQUIRED)
    endif()
    file(COPY ${found} DESTINATION ${kviz_runtime})
    unset(found CACHE)
endforeach()

# Qt looks for its plugins beside the program and for its texts where qt.conf says.
# The texts are the same files on every system: the build machine's serve.
find_file(KVIZ_QT_HUNGARIAN qtbase_hu.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${KVIZ_QT_HUNGARIAN} DESTINATION ${kviz_runtime}/translations)
file(WRITE ${kviz_runtime}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
