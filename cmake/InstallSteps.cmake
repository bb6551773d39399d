# Run by `cmake --install` and by cpack, after the programs are installed: writes the
# man pages for the prefix being installed to (CMAKE_INSTALL_PREFIX here is that
# prefix) and the Debian changelog, gzips them as Debian wants (-9, no name or time
# inside) and installs them; a stripped install (cpack's) also loses the compiler's
# notes, as Debian's own packages do.
set(VELTRANO_DATADIR "${CMAKE_INSTALL_PREFIX}/${veltrano_data_dir}")
file(REMOVE_RECURSE "${veltrano_work}")

function(veltrano_install_gzipped source name destination)
  configure_file("${source}" "${veltrano_work}/${name}" @ONLY)
  execute_process(COMMAND gzip -9n "${veltrano_work}/${name}" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL "${veltrano_work}/${name}.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${destination}"
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

foreach(page veltrano vt-newdb vt-db vt-gateway vt-students)
  veltrano_install_gzipped("${veltrano_packaging}/man/${page}.1" "${page}.1" "${veltrano_man_dir}")
endforeach()
veltrano_install_gzipped("${veltrano_packaging}/changelog" changelog "${veltrano_doc_dir}")

if(CMAKE_INSTALL_DO_STRIP)
  foreach(program veltrano vt-newdb vt-db vt-gateway vt-students)
    execute_process(COMMAND "${veltrano_strip}" --remove-section=.comment --remove-section=.note
                            "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${veltrano_bin_dir}/${program}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
