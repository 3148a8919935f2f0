# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by CPack's DEB generator from the install rules above.
# dpkg-shlibdeps finds the libraries the programs need; what they need besides (the fonts the
# windows are drawn in, a program that plays the spoken lines, SDL, which the game loads only
# when it opens the sound device) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME valdrask)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Valdrask")
set(CPACK_PACKAGE_CONTACT "Valdrask <valdrask@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "educational simulation of a Viking village")
set(CPACK_PACKAGE_FILE_NAME "valdrask_${PROJECT_VERSION}_amd64")
set(CPACK_STRIP_FILES ON)
# An educational program first: Debian's games section would want the programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-bin | pulseaudio-utils | alsa-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_SOURCE_DIR}/debian/conffiles")
set(CPACK_PACKAGE_DESCRIPTION
    "The pupil is the new chieftain of a Viking village in the autumn of 852.\n\
Each season the council gives advice, the villagers' work is divided, animals\n\
are slaughtered and goods are bartered at the market; then the season changes\n\
and the council judges the chieftain. With an encyclopedia of the Viking age\n\
and a market server (marketd) for trading within a class. The game's texts\n\
are in Norwegian bokmål; it is meant for pupils of 10 to 14.")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
include(CPack)
