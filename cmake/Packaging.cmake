# cpack -G DEB in the build folder makes the Debian package of what Install.cmake installs.
set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VERSION ${VELTRANO_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "Veltrano")
set(CPACK_PACKAGE_CONTACT "${VELTRANO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELTRANO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personalised SMS messages from a school to students and parents")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrano is a desktop program with which a school's staff send personalised SMS\n"
    "messages to students and their parents through an SMS gateway, and keep the\n"
    "school's classes, students, phone numbers and message templates. Its user\n"
    "interface is in Slovenian.\n"
    ".\n"
    "The package also holds vt-newdb, which makes a new database file, vt-students,\n"
    "which imports and exports pupils as CSV files, and vt-gateway, a gateway\n"
    "simulator for trying the program out.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# Installed under /usr with DESTDIR, so that what is written at install time (the man
# pages' paths) names /usr and not the staging folder.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries follow from the programs; Qt's window-system plugins do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The windows ask for DejaVu Sans by name; Qt's own dialogs speak Slovenian with its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
