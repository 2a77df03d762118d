# Where `cmake --install` puts the program and what a desktop expects beside it, and the Debian
# package CPack makes of that (scripts/package-deb.sh).
include(GNUInstallDirs)
set(VELLUMO_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(VELLUMO_GENERATED ${PROJECT_BINARY_DIR}/installed)

install(TARGETS vellumo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELLUMO_RESOURCES}/org.vellumo.Vellumo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELLUMO_RESOURCES}/vellumo.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/72x72/apps)
install(FILES ${VELLUMO_RESOURCES}/vellumo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${VELLUMO_RESOURCES}/org.vellumo.Vellumo.metainfo.xml
               ${VELLUMO_GENERATED}/org.vellumo.Vellumo.metainfo.xml @ONLY)
install(FILES ${VELLUMO_GENERATED}/org.vellumo.Vellumo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/demo DESTINATION ${CMAKE_INSTALL_DATADIR}/vellumo)

# The manual page and the package's changelog, compressed as Debian keeps them (no time stamp in
# the gzip header, so the same tree gives the same bytes).
find_program(GZIP gzip REQUIRED)
configure_file(${VELLUMO_RESOURCES}/vellumo.1 ${VELLUMO_GENERATED}/vellumo.1 @ONLY)
configure_file(${VELLUMO_RESOURCES}/vellumo-class.1 ${VELLUMO_GENERATED}/vellumo-class.1 @ONLY)
configure_file(${VELLUMO_RESOURCES}/debian/changelog ${VELLUMO_GENERATED}/changelog @ONLY)
foreach(page vellumo.1 vellumo-class.1 changelog)
  add_custom_command(OUTPUT ${VELLUMO_GENERATED}/${page}.gz
                     COMMAND ${GZIP} -9n -c ${VELLUMO_GENERATED}/${page} > ${VELLUMO_GENERATED}/${page}.gz
                     DEPENDS ${VELLUMO_GENERATED}/${page} VERBATIM)
endforeach()
add_custom_target(vellumo_installed_pages ALL
                  DEPENDS ${VELLUMO_GENERATED}/vellumo.1.gz ${VELLUMO_GENERATED}/vellumo-class.1.gz
                          ${VELLUMO_GENERATED}/changelog.gz)
install(FILES ${VELLUMO_GENERATED}/vellumo.1.gz ${VELLUMO_GENERATED}/vellumo-class.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VELLUMO_GENERATED}/changelog.gz ${VELLUMO_RESOURCES}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vellumo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellumo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vellumo developers <developers@vellumo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-reading lesson player for learning English")
# The lines after the summary; CPack indents them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vellumo plays a recorded textbook lesson: the line being spoken stands\nin red in the middle of a green board while its neighbours fade, the\ntextbook page turns at its marked time, and a click on any line plays it\nagain. Sentence by sentence, repeat, A-B ranges and speed are a key away.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads at run time rather than links: Qt's display plugins, GStreamer's decoders
# a font with Chinese characters and the speech model.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, fonts-wqy-zenhei | fonts-noto-cjk, pocketsphinx-en-us")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
include(CPack)
