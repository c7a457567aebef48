# Morvic as an installed program: `cmake --install` or a Debian package made by
# CPack (scripts/package.sh runs `cpack -G DEB`). The programs go to bin; the
# viewer's fallback texture and the demo game folder to share/morvic, where an
# installed launcher finds them (launcher/LauncherPlaces); the launcher's desktop
# entry and icons to share/applications and share/icons.
set(MORVIC_PACKAGE_FOLDER ${CMAKE_BINARY_DIR}/package)

# The demo game folder, made by the demo generator whenever it changes.
add_custom_command(
  OUTPUT ${MORVIC_PACKAGE_FOLDER}/demo.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MORVIC_PACKAGE_FOLDER}/demo
  COMMAND $<TARGET_FILE:morvic-demo-data> ${MORVIC_PACKAGE_FOLDER}/demo > /dev/null
  COMMAND ${CMAKE_COMMAND} -E touch ${MORVIC_PACKAGE_FOLDER}/demo.stamp
  DEPENDS morvic-demo-data
  COMMENT "Writing the demo game folder for the package")
add_custom_target(morvic_package_demo ALL DEPENDS ${MORVIC_PACKAGE_FOLDER}/demo.stamp)

install(TARGETS Morvic MorvicX morvic-inspect morvic-render morvic-demo-data RUNTIME DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/assets/blank.bmp DESTINATION share/morvic)
install(DIRECTORY ${MORVIC_PACKAGE_FOLDER}/demo/ DESTINATION share/morvic/demo)
if(TARGET MorvicGUI)
  install(TARGETS MorvicGUI RUNTIME DESTINATION bin)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/morvic.desktop DESTINATION share/applications)
  install(DIRECTORY ${MORVIC_ICON_FOLDER}/ DESTINATION share/icons/hicolor)
endif()

set(CPACK_PACKAGE_NAME morvic)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Morvic")
set(CPACK_PACKAGE_CONTACT "Morvic developers <morvic@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D viewer for Ragnarok Online maps and models")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Morvic shows the worlds (RSW), grounds (GND) and models (RSM, RSM2) of a Ragnarok Online\n"
  "game folder in 3D, read from its GRF archives or an extracted data folder. MorvicGUI lists\n"
  "them and starts Morvic or MorvicX on the one double-clicked; morvic-inspect, morvic-render\n"
  "and morvic-demo-data are its command-line tools. A demo game folder comes with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link, named by dpkg-shlibdeps; what they load by name besides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# morvic-render's contact sheet draws names in DejaVu.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Korean names in the launcher; Mesa's drivers where no other OpenGL is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum, libgl1-mesa-dri, libegl-mesa0")
set(CPACK_GENERATOR DEB)
include(CPack)
