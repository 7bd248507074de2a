# The Linux program as a Debian package (cpack -G DEB in the build folder): what `cmake --install`
# puts under the prefix, with the libraries it runs on declared as dependencies.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tolvin")
set(CPACK_PACKAGE_VERSION "1.8.0")
set(CPACK_PACKAGE_VENDOR "Tolvin")
set(CPACK_PACKAGE_CONTACT "Tolvin maintainers <tolvin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Companion for the Tumbra Quarn card game: hints and auto-play")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "amd64")
# Named by hand rather than found with dpkg-shlibdeps, so that the list reads as what the
# program needs: GTK 3 for its windows, libcanberra for the sound, Xlib with XShm and XTest for
# reading and playing the game, FreeType and the Liberation fonts for its texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libgtk-3-0 (>= 3.24), libcanberra-gtk3-0, libcanberra0, libx11-6, libxext6, libxtst6, libfreetype6, fonts-liberation, libstdc++6 (>= 12), libc6 (>= 2.36)")
include(CPack)
