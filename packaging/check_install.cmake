# Installs the build into PREFIX and checks that the program directory is
# complete and runnable as laid out.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(dir ${PREFIX}/${LIBDIR}/numaro3)
foreach(file numaro3 libnumaro3_sound.so Numaro3.bmp place3.dat Order3.dat NUMARO3.HLP maru.wav 0.wav rocket.png rocket@2x.png)
    if(NOT EXISTS ${dir}/${file})
        message(FATAL_ERROR "missing from the program directory: ${file}")
    endif()
endforeach()
foreach(file bin/numaro3 share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
        share/icons/hicolor/256x256/apps/${APP_ID}.png share/man/man1/numaro3.1.gz share/man/man1/kiroku.1.gz
        share/numaro3/screenshots/menu.png)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "missing from the install: ${file}")
    endif()
endforeach()
file(GLOB stray ${dir}/*_tests ${dir}/Player3.dat ${dir}/Kiroku*.dat)
if(stray)
    message(FATAL_ERROR "files that must not ship: ${stray}")
endif()
file(REMOVE_RECURSE ${PREFIX})
