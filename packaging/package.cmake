# The Debian package (scripts/package.sh): CPack's DEB generator packs what
# `cmake --install` installs (the three programs and their manual pages) and
# packaging/stage.cmake adds the desktop's files. The version is the
# project's; dpkg-shlibdeps computes the dependencies from the programs.

# The icon, drawn by tools/make_icon into a hicolor tree in the build folder.
if(TARGET talvex_picture_core AND PNG_FOUND)
  add_executable(make_icon ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp
                           ${CMAKE_SOURCE_DIR}/clip/png_writer.cpp)
  target_link_libraries(make_icon PRIVATE talvex_picture_core PkgConfig::PNG)
  set(talvex_icon_stamp ${CMAKE_BINARY_DIR}/icons/scalable/apps/talvex.svg)
  add_custom_command(OUTPUT ${talvex_icon_stamp}
                     COMMAND make_icon ${CMAKE_BINARY_DIR}/icons DEPENDS make_icon)
  add_custom_target(talvex_icons ALL DEPENDS ${talvex_icon_stamp})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Talvex developers <talvex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cut clips out of a 16-colour PCX picture")
# CPack puts the summary above as the first line and indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Talvex shows a 640x480, 16-colour PCX picture in a window. Drag a rectangle
with the mouse, name it, and Talvex saves it as a small run-length-encoded
clip file; cut as many as wanted and leave with Esc.

talvex-clip checks, describes and cuts clip files and turns them into PNG
images; talvex-picture turns an image into the picture Talvex shows.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The small window that shows Talvex's words started from the desktop (SDL's
# message box) writes in the X server's core fonts, or asks zenity under
# Wayland; the picture maker tells a failure with notify-send.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base | zenity")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libnotify-bin")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# What stage.cmake reads when CPack runs it.
set(CPACK_TALVEX_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_TALVEX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(CPACK_TALVEX_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/stage.cmake)
include(CPack)
