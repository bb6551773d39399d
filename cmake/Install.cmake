# Where everything goes under the install prefix: the programs, the help page, the
# menu entry with its icon, the AppStream description, the man pages and the documents.
include(GNUInstallDirs)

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

# Debian's place, whatever the project is called in CMake.
set(veltrano_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/veltrano)
configure_file(${veltrano_packaging}/copyright ${veltrano_generated}/copyright @ONLY)
install(FILES ${veltrano_generated}/copyright DESTINATION ${veltrano_doc_dir})
# The README's pictures stay where its links expect them.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${veltrano_doc_dir})
# Documents and pictures only, not the script and source that draw the floors.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${veltrano_doc_dir}/docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.svg")

# The man pages name the folders of the prefix in use, so they (and the changelog
# beside them) are written and gzipped when installing, not when building.
install(CODE "
  set(VELTRANO_VERSION \"${VELTRANO_VERSION}\")
  set(VELTRANO_PACKAGE_VERSION \"${VELTRANO_PACKAGE_VERSION}\")
  set(VELTRANO_MAINTAINER \"${VELTRANO_MAINTAINER}\")
  set(veltrano_packaging \"${veltrano_packaging}\")
  set(veltrano_work \"${veltrano_generated}/install\")
  set(veltrano_data_dir \"${CMAKE_INSTALL_DATADIR}\")
  set(veltrano_man_dir \"${CMAKE_INSTALL_MANDIR}/man1\")
  set(veltrano_doc_dir \"${veltrano_doc_dir}\")
  set(veltrano_bin_dir \"${CMAKE_INSTALL_BINDIR}\")
  set(veltrano_strip \"${CMAKE_STRIP}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallSteps.cmake\")
")

# The check of all this, with the tests: install into a temporary prefix, start,
# validate, package.
if(VELTRANO_TESTS)
  enable_testing()
  add_test(NAME InstallCheck
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install-check.sh ${PROJECT_BINARY_DIR} ${VELTRANO_VERSION}
                   ${VELTRANO_PACKAGE_VERSION} ${veltrano_hardened} ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND})
  set_tests_properties(InstallCheck PROPERTIES TIMEOUT 300)
endif()
