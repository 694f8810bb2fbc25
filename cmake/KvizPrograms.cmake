# SPDX-License-Identifier: GPL-3.0-or-later
# The quiz programs, one kviz_program(NAME GRADE TABLE) line each, in grade order: the program's
# executable name, its grade, and the question table it reads from the alias's folder. The
# programs (apps/), the sample banks (banks/gradeGRADE/STEM.csv), the packaging (menu entries,
# icons, AppStream data, man pages, the Windows installer) and the scripts take the programs from
# here. The C++ side of a program is its profile (form/Profile.cpp) and its looks (form/Looks.cpp);
# tests/form checks that the profiles name the same programs, grades and tables.
#
# Read as a script, it prints the list, one "NAME GRADE TABLE" a line, for the shell scripts:
#   cmake -P cmake/KvizPrograms.cmake
#
# Sets KVIZ_PROGRAMS (the names) and, for each NAME, KVIZ_GRADE_NAME, KVIZ_TABLE_NAME and
# KVIZ_STEM_NAME (the table's name without its extension).
set(KVIZ_PROGRAMS)

macro(kviz_program name grade table)
    list(APPEND KVIZ_PROGRAMS ${name})
    set(KVIZ_GRADE_${name} ${grade})
    set(KVIZ_TABLE_${name} ${table})
    string(REGEX REPLACE "\\.[^.]*$" "" KVIZ_STEM_${name} ${table})
endmacro()

kviz_program(Olvenar 5 KVZ5.DB)
kviz_program(kompetencia 6 komp.DB)
kviz_program(Kestrane 7 valasz.db)

# kviz_programs_text(OUT ITEM TEMPLATE [AND WORD] [ARTICLES] [CAPITAL]): the programs as a
# Hungarian sentence lists them. Each is TEMPLATE with @NAME@, @GRADE@, @TABLE@ and @STEM@ (the
# table's name without its extension) filled in; they are joined by ", ", the last two by
# " WORD " (without AND, all by ", "). ARTICLES puts "a" or "az" before each, as the name's first
# sound asks; CAPITAL writes the first letter of the whole in capitals.
#   kviz_programs_text(out ITEM "@NAME@" AND és ARTICLES CAPITAL)
#     -> "Az Olvenar, a kompetencia és a Kestrane"
function(kviz_programs_text out)
    cmake_parse_arguments(ARG "ARTICLES;CAPITAL" "ITEM;AND" "" ${ARGN})
    set(items)
    foreach(name IN LISTS KVIZ_PROGRAMS)
        set(item "${ARG_ITEM}")
        string(REPLACE "@NAME@" "${name}" item "${item}")
        string(REPLACE "@GRADE@" "${KVIZ_GRADE_${name}}" item "${item}")
        string(REPLACE "@TABLE@" "${KVIZ_TABLE_${name}}" item "${item}")
        string(REPLACE "@STEM@" "${KVIZ_STEM_${name}}" item "${item}")
        if(ARG_ARTICLES)
            if(name MATCHES "^[AEIOUaeiouÁÉÍÓÖŐÚÜŰáéíóöőúüű]")
                set(item "az ${item}")
            else()
                set(item "a ${item}")
            endif()
        endif()
        list(APPEND items "${item}")
    endforeach()
    list(LENGTH items count)
    if(ARG_AND AND count GREATER 1)
        list(POP_BACK items last)
        list(JOIN items ", " text)
        string(APPEND text " ${ARG_AND} ${last}")
    else()
        list(JOIN items ", " text)
    endif()
    if(ARG_CAPITAL)
        string(SUBSTRING "${text}" 0 1 first)
        string(SUBSTRING "${text}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        set(text "${first}${rest}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(name IN LISTS KVIZ_PROGRAMS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo
                                "${name} ${KVIZ_GRADE_${name}} ${KVIZ_TABLE_${name}}")
    endforeach()
endif()
