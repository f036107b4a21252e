# The desktop side of an installed Quillo (menu entry, icon, AppStream metadata, batch-file type) and the
# Debian package that carries it, built by CPack: `cpack -G DEB` in a build tree, or scripts/package.

set(QUILLO_APP_ID "uk.org.rolvane.Quillo")
set(_pkg "${CMAKE_CURRENT_LIST_DIR}")

install(FILES "${_pkg}/${QUILLO_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${_pkg}/${QUILLO_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${_pkg}/${QUILLO_APP_ID}.mime.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME "${QUILLO_APP_ID}.xml")
install(FILES "${_pkg}/icons/${QUILLO_APP_ID}.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY "${_pkg}/icons/hicolor" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES "${_pkg}/copyright" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillo)
# The installation's own copy of the default files: a new data folder is filled from here (the program
# carries the same files built in, for a program that runs without its shared folder).
list(TRANSFORM QUILLO_DEFAULT_FILES PREPEND "${QUILLO_SOURCE_DATA_DIR}/" OUTPUT_VARIABLE _defaults)
install(FILES ${_defaults} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillo/Quillo_Files/OriginalFiles)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quillo")
set(CPACK_PACKAGE_VENDOR "Rolvane")
set(CPACK_PACKAGE_CONTACT "Rolvane Quillo volunteers <${QUILLO_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "data entry for volunteers transcribing birth, marriage and death indexes")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quillo is the data-entry program of the volunteers who transcribe the printed\n"
    "index pages of registered births, marriages and deaths for Rolvane. The\n"
    "volunteer fills in a batch header, types the index entries row by row into a\n"
    "validating grid, beside a scan of the page if there is one, saves each stretch\n"
    "of an index as a batch file and uploads it to the organisation's server.")
# A Debian package installs under /usr, whatever prefix the build tree has for `cmake --install`: the program
# finds its shared folder from its own place, so the prefix is not built into it.
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.rolvane.org.uk/")
# The libraries come from dpkg-shlibdeps; what the program loads or reads without linking it is named here:
# the fonts its texts are set in, Qt's TIFF reader for scans, and the certificates the secure upload checks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-dejavu-core, qt6-image-formats-plugins, ca-certificates")
# The help pages are opened in the desktop's browser through xdg-open; without it the program says the page
# could not be opened and runs on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

# The Debian changelog and the manual page, compressed as Debian wants them (gzip -9, no name or time stored,
# so the same sources give the same package). The changelog's entries are signed with the Maintainer field.
# The package is native (its version has no Debian revision: the project is its own upstream), so its one
# changelog is changelog.gz; changelog.Debian.gz is the name for the Debian side of a non-native package.
set(_pkg_out "${PROJECT_BINARY_DIR}/packaging")
configure_file("${_pkg}/changelog.in" "${_pkg_out}/changelog" @ONLY)
configure_file("${_pkg}/quillo.1.in" "${_pkg_out}/quillo.1" @ONLY)
add_custom_command(OUTPUT "${_pkg_out}/changelog.gz"
    COMMAND gzip -9n -c "${_pkg_out}/changelog" > "${_pkg_out}/changelog.gz"
    DEPENDS "${_pkg_out}/changelog" VERBATIM)
add_custom_command(OUTPUT "${_pkg_out}/quillo.1.gz"
    COMMAND gzip -9n -c "${_pkg_out}/quillo.1" > "${_pkg_out}/quillo.1.gz"
    DEPENDS "${_pkg_out}/quillo.1" VERBATIM)
add_custom_target(quillo_package_docs ALL
    DEPENDS "${_pkg_out}/changelog.gz" "${_pkg_out}/quillo.1.gz")
install(FILES "${_pkg_out}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillo)
install(FILES "${_pkg_out}/quillo.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
include(CPack)
