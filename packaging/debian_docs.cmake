# Run by CPack once the install is staged: adds the two documents every
# Debian package carries, which "cmake --install" does not lay out.
set(doc ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_NUMARO_DEBIAN_COPYRIGHT} ${doc}/copyright)
file(COPY_FILE ${CPACK_NUMARO_DEBIAN_CHANGELOG} ${doc}/changelog)
# Compressed as Debian asks: best compression, no name or time stamp.
execute_process(COMMAND gzip -9nf ${doc}/changelog RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip of the changelog failed: ${result}")
endif()
