# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staging folder of the Debian
# package, after the install and before the packing: what only the package
# wants, and `cmake --install` does not.
# - The programs and the module lose their .comment section (the names of
#   the compilers that made them), as Debian's own packages do.
# - Lintian's overrides for what its spelling check misreads.
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB_RECURSE kestrin_elf_files "${staging}/bin/*" "${staging}/lib/*.so")
foreach(file IN LISTS kestrin_elf_files)
  execute_process(COMMAND "${CPACK_KESTRIN_STRIP}" --remove-section=.comment "${file}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${CPACK_KESTRIN_STRIP} could not remove the .comment section of ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${staging}/share/lintian/overrides")
file(COPY_FILE "${CPACK_KESTRIN_LINTIAN_OVERRIDES}" "${staging}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")
