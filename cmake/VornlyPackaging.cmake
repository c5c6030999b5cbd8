# Packages of the installed game (scripts/package): a .deb for Debian and a relocatable .tar.gz.
# The .deb's library dependencies come from dpkg-shlibdeps; the fonts the text engine opens from
# /usr/share/fonts and the GL stack the platform loads at run time are named as packages instead
# of being copied in (neither is linked, so shlibdeps cannot see them).
set(CPACK_PACKAGE_NAME vornly)
set(CPACK_PACKAGE_VENDOR "Vornly developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: steer a running crowd through gates to the boss")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
# The archive unpacks to one folder laid out as an install prefix: bin/vornly runs from wherever it lands.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vornly developers <developers@vornly.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, fonts-font-awesome, libgl1, libegl1")

include(CPack)
