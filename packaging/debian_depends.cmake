# Run by CPack once the install is staged: the Depends field of the package,
# worked out by dpkg-shlibdeps from every ELF file in it (the executables and
# the sound module), ahead of the dependencies named in CMakeLists.txt.
find_program(NUMARO_SHLIBDEPS dpkg-shlibdeps)
if(NOT NUMARO_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is needed for the package's dependencies")
endif()

set(root ${CPACK_TEMPORARY_DIRECTORY})
file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)
set(elf_files)
foreach(file IN LISTS files)
    if(NOT IS_SYMLINK ${file})
        file(READ ${file} magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            list(APPEND elf_files ${file})
        endif()
    endif()
endforeach()
if(NOT elf_files)
    message(FATAL_ERROR "no ELF file in ${root}")
endif()

# dpkg-shlibdeps reads debian/control of the directory it runs in and finds
# the package's root by its DEBIAN directory; both are made for the run and
# go again before the package is made.
file(WRITE ${root}/debian/control "")
file(MAKE_DIRECTORY ${root}/DEBIAN)
execute_process(COMMAND ${NUMARO_SHLIBDEPS} -O ${elf_files}
    WORKING_DIRECTORY ${root}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${root}/debian ${root}/DEBIAN)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed (${result}):\n${errors}")
endif()
if(errors)
    message(WARNING "dpkg-shlibdeps:\n${errors}")
endif()
if(NOT output MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps named no dependency:\n${output}")
endif()
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
