# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the installed tree before it is
# packed: compresses the manual pages and adds the desktop entries, the icon,
# the picture maker, the copyright file and the changelog, as Debian wants them.

set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${usr}/bin)
  message(FATAL_ERROR "no programs installed in ${usr}")
endif()
set(src ${CPACK_TALVEX_SOURCE_DIR})
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})

# Compressed as Debian's tools do: no name or time stamp in the gzip header,
# so the same pages make the same bytes.
file(GLOB pages ${usr}/${CPACK_TALVEX_MANDIR}/man1/*.1)
if(pages)
  execute_process(COMMAND gzip -9nf ${pages} COMMAND_ERROR_IS_FATAL ANY)
endif()

# file(COPY), not file(INSTALL): CPack sets DESTDIR, which file(INSTALL) would
# put in front of these folders again.
file(COPY ${src}/packaging/talvex.desktop ${src}/packaging/talvex-picture.desktop
     DESTINATION ${usr}/share/applications)
if(NOT EXISTS ${CPACK_TALVEX_ICON_DIR}/scalable/apps/talvex.svg)
  message(FATAL_ERROR "the icon is not built: cmake --build <dir> --target talvex_icons")
endif()
file(COPY ${CPACK_TALVEX_ICON_DIR}/ DESTINATION ${usr}/share/icons/hicolor)
file(COPY ${src}/packaging/make-picture DESTINATION ${usr}/libexec/talvex
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
file(COPY ${src}/packaging/copyright DESTINATION ${doc})

# The changelog of a native package: one entry for this version, dated by
# SOURCE_DATE_EPOCH when set (reproducible builds), otherwise now.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${doc}/changelog
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${CPACK_PACKAGE_VERSION}.\n\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
execute_process(COMMAND gzip -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
