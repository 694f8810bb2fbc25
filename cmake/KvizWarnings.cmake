# SPDX-License-Identifier: GPL-3.0-or-later
option(KVIZ_WARNINGS_AS_ERRORS "Stop the build on a warning in the project's own code" ON)

# Warnings for the project's own code only; Qt's and pxlib's headers come in as system headers and
# are not judged. A developer's build stops on a warning; a packaging build, whose compiler may be
# newer than ours and warn about more, passes -DKVIZ_WARNINGS_AS_ERRORS=OFF.
function(kviz_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
        -Wunused -Woverloaded-virtual -Wnull-dereference
        -Wdouble-promotion -Wformat=2 $<$<BOOL:${KVIZ_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()

# The kinds of test, for `ctest -L` and `-LE` (the `fast` test preset leaves out slow and package):
#   unit        one library's behaviour, in process, without a window
#   gui         a window on the offscreen platform
#   end-to-end  a built program run as a process (quiz-driver, kerdesbank)
#   slow        ten seconds or more, or a long sweep (the monkey, the fuzz replay, the damaged tables)
#   package     builds and installs the Debian package
#   screen-reader  a program run with the Orca screen reader listening
set(KVIZ_TEST_LABELS unit gui end-to-end slow package screen-reader)

# Gives `test` its LABELS, each one of KVIZ_TEST_LABELS.
function(kviz_test_labels test)
    if(NOT ARGN)
        message(FATAL_ERROR "Test ${test}: give it LABELS (${KVIZ_TEST_LABELS})")
    endif()
    foreach(label IN LISTS ARGN)
        if(NOT label IN_LIST KVIZ_TEST_LABELS)
            message(FATAL_ERROR "Test ${test}: unknown label ${label} (${KVIZ_TEST_LABELS})")
        endif()
    endforeach()
    set_tests_properties(${test} PROPERTIES LABELS "${ARGN}")
endfunction()

# One line for a QtTest executable: links the given libraries, runs offscreen under ctest with the
# given LABELS; DEPENDS names the programs it runs. A test that writes or reads tables with pxlib
# is left out of a build without pxlib (the Windows build).
function(kviz_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV;LABELS;DEPENDS" ${ARGN})
    foreach(lib IN LISTS ARG_LIBS)
        if(lib MATCHES "^kviz_px" AND NOT TARGET ${lib})
            return()
        endif()
    endforeach()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    if(ARG_DEPENDS)
        add_dependencies(${name} ${ARG_DEPENDS})
    endif()
    kviz_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;KVIZ_FIXTURES=${KVIZ_FIXTURES_DIR};KVIZ_BIN=${CMAKE_BINARY_DIR}/bin;${ARG_ENV}")
    kviz_test_labels(${name} ${ARG_LABELS})
endfunction()
