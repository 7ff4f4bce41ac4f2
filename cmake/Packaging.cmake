# The installation (cmake --install) and the Debian package (cpack -G DEB from the build
# folder). The programs go to <prefix>/bin, the shipped files (share/) to
# <prefix>/share/q5tav/, where AppEnv::shareFolder() finds them beside the executable;
# the desktop entry and the icon (dist/) to the desktop's own folders, outside share/q5tav/
# (whose files a new data folder receives).
include(GNUInstallDirs)

set(q5tav_programs q5tav q5_ftp q5_stepmail q5_eachsender q5_autosender)
if(TARGET q5_csvmake)
  list(APPEND q5tav_programs q5_csvmake)
endif()
install(TARGETS ${q5tav_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The layers' shared libraries, private to the programs: <prefix>/lib/q5tav/.
set(q5tav_layers q5tav_platform q5tav_ui q5tav_core q5tav_features q5tav_shell)
install(TARGETS ${q5tav_layers} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/q5tav NAMELINK_SKIP)
set_target_properties(${q5tav_layers} PROPERTIES INSTALL_RPATH "$ORIGIN")
file(RELATIVE_PATH q5tav_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/q5tav)
set_target_properties(${q5tav_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${q5tav_bin_to_lib}")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/share/ DESTINATION ${CMAKE_INSTALL_DATADIR}/q5tav)
install(FILES ${CMAKE_SOURCE_DIR}/dist/q5tav.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/q5tav.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The package's dependencies: the linked libraries' packages (dpkg-shlibdeps, from dpkg-dev,
# run over the installed programs) and those the program needs without linking them
# (Q5TAV_RUNTIME_PACKAGES, cmake/Dependencies.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME q5tav)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Q5Tav")
set(CPACK_PACKAGE_CONTACT "Q5Tav developers <q5tav@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "賃貸不動産仲介の営業支援システム")
set(CPACK_PACKAGE_DESCRIPTION
  "物件・棟・顧客と希望条件・業者、図面とチラシ、写真、ホームページの作成と送信、メールとステップメール、スケジュールを管理します。")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR}/q5tav)
list(JOIN Q5TAV_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN Q5TAV_RUNTIME_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
include(CPack)
