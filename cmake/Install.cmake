# Installing the game and making a .deb of it. The installed layout is what the game looks
# for beside its executable (src/app/game_files.h):
#   bin/lintas, lib/lintas/liblintas_video.so and liblintas_web.so (opened when first needed),
#   share/lintas/content (generated), share/lintas/assets (hand-written),
#   share/applications/lintas.desktop, share/icons/hicolor/scalable/apps/lintas.svg
include(GNUInstallDirs)
install(TARGETS lintas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The video decoder and the downloader, opened when first needed from bin/../lib/lintas
# (src/platform/core/game_module.h).
install(TARGETS lintas_video lintas_web LIBRARY DESTINATION lib/lintas)
install(DIRECTORY ${LINTAS_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lintas/content
  PATTERN ".*.stamp" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lintas/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintas.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintas.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lintas)
set(CPACK_PACKAGE_VENDOR "Lintas developers")
set(CPACK_PACKAGE_CONTACT "Lintas developers <lintas@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bus, truck and minibus driving simulator across Java")
set(CPACK_PACKAGE_DESCRIPTION
  "Drive a bus, truck or minibus between eight cities of Java, with passengers, cargo, ferries, traffic and a garage.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Shared libraries from the binary; what the game opens at run time besides them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
include(CPack)
