# SPDX-License-Identifier: GPL-3.0-or-later
# Stages what a Windows machine gets (the programs, their DLLs and plugins, the sample banks and
# their alias file; no test programs) and makes the MSI and the zip of it.
# Run by packaging/windows/CMakeLists.txt with BIN, WORK, MSI, ZIP, WIXL, WIXL_HEAT and MSIBUILD set.
set(stage ${WORK}/stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(GLOB entries RELATIVE ${BIN} ${BIN}/*)
foreach(entry IN LISTS entries)
    # Test programs and their Qt library, the driver and the picture tools stay in the build folder.
    if(entry MATCHES "^(tst_|bench_|quiz-driver|bank-pictures|kviz-.*-shots|fuzz-|bank_pictures_test|Qt6Test)")
        continue()
    endif()
    file(COPY ${BIN}/${entry} DESTINATION ${stage})
endforeach()

# The files as wixl's components, then the package.
file(GLOB_RECURSE files RELATIVE ${WORK} ${stage}/*)
list(SORT files)
string(REPLACE ";" "\n" listing "${files}")
file(WRITE ${WORK}/files.txt "${listing}\n")
execute_process(COMMAND ${WIXL_HEAT} --prefix stage/ --component-group KvizFiles
                        --var var.SourceDir --directory-ref INSTALLDIR --win64
                INPUT_FILE ${WORK}/files.txt OUTPUT_FILE ${WORK}/files.wxs
                WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
# wixl 0.101 leaves the database's code page unset and crashes on a letter outside Latin-1 (ő, ű)
# in its tables. It gets the texts with those letters plain (o, u), then the database is given
# code page 1250 and the shortcuts their real names and descriptions.
file(READ ${WORK}/kviz.wxs wxs)
set(plain "${wxs}")
foreach(pair "ő;o" "ű;u" "Ő;O" "Ű;U")
    list(GET pair 0 letter)
    list(GET pair 1 base)
    string(REPLACE "${letter}" "${base}" plain "${plain}")
endforeach()
file(WRITE ${WORK}/kviz-plain.wxs "${plain}")
file(REMOVE ${MSI})
execute_process(COMMAND ${WIXL} --arch x64 -D SourceDir=stage -D Win64=yes -o ${MSI}
                        kviz-plain.wxs files.wxs
                WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
# wixl says it failed only on its standard error, not in its exit status.
if(NOT EXISTS ${MSI})
    message(FATAL_ERROR "wixl made no ${MSI}")
endif()
file(WRITE ${WORK}/_ForceCodepage.idt "\r\n\r\n1250\t_ForceCodepage\r\n")
execute_process(COMMAND ${MSIBUILD} ${MSI} -i ${WORK}/_ForceCodepage.idt
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "<Shortcut Id=\"[^\"]+\" Name=\"[^\"]+\"[ \n]+Description=\"[^\"]+\""
       shortcuts "${wxs}")
foreach(shortcut IN LISTS shortcuts)
    string(REGEX MATCH "Id=\"([^\"]+)\" Name=\"([^\"]+)\"[ \n]+Description=\"([^\"]+)\""
           _ "${shortcut}")
    execute_process(COMMAND ${MSIBUILD} ${MSI} -q
        "UPDATE `Shortcut` SET `Name` = '${CMAKE_MATCH_2}', `Description` = '${CMAKE_MATCH_3}' WHERE `Shortcut` = '${CMAKE_MATCH_1}'"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The zip unpacks into one folder named after the release.
get_filename_component(name ${ZIP} NAME_WLE)
file(REMOVE_RECURSE ${WORK}/${name})
file(RENAME ${stage} ${WORK}/${name})
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${name}
                WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${WORK}/${name} ${stage})
