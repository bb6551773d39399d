# cpack -G DEB in the build folder makes the Debian package of what Install.cmake installs.
set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VERSION ${VELTRANO_VERSION})
set(CPACK_PACKAGE_VENDOR "Veltrano")
set(CPACK_PACKAGE_CONTACT "Veltrano <veltrano@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Personalised SMS messages from a school to its students and parents")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrano is a desktop program with which a school's staff send personalised SMS\n"
    "messages to students and their parents through an SMS gateway, and keep the\n"
    "school's classes, students, phone numbers and message templates. Its user\n"
    "interface is in Slovenian. The package also holds vt-newdb, which makes a new\n"
    "database file, and vt-gateway, a gateway simulator for trying it out.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries follow from the programs; Qt's window-system plugins do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
