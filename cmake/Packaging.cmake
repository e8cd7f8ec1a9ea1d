# The Debian package: what `cmake --install` lays out, under /usr. Depends holds what
# dpkg-shlibdeps finds in the binaries (Qt, the C++ runtime) and, listed here, the libraries
# loaded at run time that no binary links: the FFmpeg generation whose headers this build
# used, the AMR-NB encoder, the text subtitle renderer and a font it can find, and Qt's
# platform plugins.
set(ffmpeg_packages "")
foreach(module libavcodec libavformat libavutil libswscale libswresample)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_HEADERS_${module}_VERSION}")
  if(NOT major)
    message(FATAL_ERROR "No version for ${module}: the package's Depends cannot name it")
  endif()
  list(APPEND ffmpeg_packages "${module}${major}")
endforeach()
list(JOIN ffmpeg_packages ", " ffmpeg_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marrowfin)
set(CPACK_PACKAGE_VENDOR Kestrovo)
set(CPACK_PACKAGE_CONTACT "Kestrovo Support <support@kestrovo.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The first line of the field is the summary above; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Marrowfin converts lists of video and audio files with profiles for phones,
portable players, game consoles and the computer, several files at once.
The package holds the window program, marrowfin, and the command line,
marrowfin-cli.")
# dpkg-shlibdeps reads the binaries (CPack finds them with `file`). Because the support
# library sits under /usr/lib, CPack also adds postinst and postrm scripts that run ldconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ffmpeg_depends}, libopencore-amrnb0, libass9, fonts-dejavu-core, qt6-qpa-plugins")
# Qt's own translations: the standard buttons of the translated window's dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
