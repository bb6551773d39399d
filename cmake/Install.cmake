# Where everything goes under the install prefix: the three programs, the help page,
# the menu entry with its icon, the AppStream description and the man pages.
include(GNUInstallDirs)

set(VELTRANO_APP_ID si.veltrano.Veltrano)
set(veltrano_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(veltrano_generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS veltrano vt-newdb vt-db vt-gateway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program looks for it in ../share/veltrano beside its own folder.
install(FILES ${PROJECT_SOURCE_DIR}/src/shell/help/veltrano.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/veltrano)

install(FILES ${veltrano_packaging}/${VELTRANO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${veltrano_packaging}/${VELTRANO_APP_ID}.metainfo.xml
               ${veltrano_generated}/${VELTRANO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${veltrano_generated}/${VELTRANO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${veltrano_packaging}/icons/veltrano.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${veltrano_packaging}/icons/veltrano-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME veltrano.png)
endforeach()

configure_file(${veltrano_packaging}/copyright ${veltrano_generated}/copyright @ONLY)
install(FILES ${veltrano_generated}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veltrano)

foreach(page veltrano vt-newdb vt-db vt-gateway vt-students)
  configure_file(${veltrano_packaging}/man/${page}.1 ${veltrano_generated}/man/${page}.1 @ONLY)
  install(FILES ${veltrano_generated}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The check of all this, with the tests: install into a temporary prefix, start,
# validate, package.
if(VELTRANO_TESTS)
  enable_testing()
  add_test(NAME InstallCheck
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install-check.sh ${PROJECT_BINARY_DIR} ${VELTRANO_VERSION}
                   ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND})
  set_tests_properties(InstallCheck PROPERTIES TIMEOUT 300)
endif()
