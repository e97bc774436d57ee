# What `cmake --install` puts where, and the Debian package CPack builds from the same rules.
#
# Only the program, its menu entry and its icon are installed: the tests, the fake tool, the
# benchmarks and the screenshot program stay in the build folder.
#
# The program looks for <program folder>/ffmpeg/bin/ffmpeg and <program folder>/sox/sox before
# PATH. Nothing is ever installed there, so an installed program uses the ffmpeg and sox of the
# system (the package depends on them).

include(GNUInstallDirs)

# The command line program beside the window program.
install(TARGETS qorvideotools qorvideotools-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/qorvideotools.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/qorvideotools.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME qorvideotools)
set(CPACK_PACKAGE_VENDOR "Qor Video Tools team")
set(CPACK_PACKAGE_CONTACT "Qor Video Tools team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "noise removal, watermarks and joining for videos")
set(CPACK_PACKAGE_DESCRIPTION
  "A small desktop program for three media jobs, without typing a command line:
removing a steady background noise from an audio file or a video's sound,
burning a PNG watermark into every frame of a video, and joining several
videos into one. Every job is a fixed sequence of runs of ffmpeg and sox,
each shown in its own console window.")
set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME qorvideotools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Qor Video Tools team")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The tools every job runs, at the lowest versions the program needs: ffmpeg 5.1 for -fps_mode
# (Debian's ffmpeg carries the epoch 7), sox 14.4 for noiseprof and noisered as the jobs use them.
# The Qt libraries are added by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg (>= 7:5.1), sox (>= 14.4), libsox-fmt-all")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws the SVG window icon through the icon engine in libqt6svg6; without it the window
# simply has no icon of its own (the menu entry's icon is drawn by the desktop, not by Qt).
# The program's own translations are built into it; Qt's own texts (file dialogs, Yes/No) come
# in the user's language from qt6-translations-l10n, and stay English without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# A source tarball (`cpack --config CPackSourceConfig.cmake`) leaves out git and build folders.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "\\.user$")

include(CPack)
