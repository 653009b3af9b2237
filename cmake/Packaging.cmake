# What `cmake --install` puts where, and the Debian package that CPack makes of it
# (scripts/package). Included at the end of the top-level CMakeLists.txt, once every
# program exists. Paths follow GNUInstallDirs (GNUInstallDirs is included at the top level).

# Installing builds nothing first: cpack would otherwise build every test program too.
# scripts/package builds what the package holds; the package test runs after the build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The programs: the command, the window and the demo database generator.
install(TARGETS manad manad-gendb RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET manad-janela)
  install(TARGETS manad-janela RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
# The rest of the command (web service, spreadsheets, PDF reports), where manad looks for it
# (src/CMakeLists.txt).
if(TARGET manad-completo)
  install(TARGETS manad-completo RUNTIME DESTINATION "${MANAD_INSTALL_LIBEXECDIR}")
endif()

# The suite database schema; manad-gendb finds it from its own folder.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/schema/" DESTINATION "${MANAD_INSTALL_SCHEMADIR}"
  FILES_MATCHING PATTERN "*.sql")

install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The window in the desktop's menu.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/manad-janela.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/manad-janela.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The manual page of manad, made from its own --help, so it never tells other options than
# the program has.
find_program(MANAD_HELP2MAN help2man)
if(MANAD_HELP2MAN)
  set(_man_page "${PROJECT_BINARY_DIR}/packaging/manad.1.gz")
  add_custom_command(OUTPUT "${_man_page}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/packaging"
    COMMAND "${PROJECT_SOURCE_DIR}/packaging/make-man-page" "$<TARGET_FILE:manad>" "${_man_page}"
    DEPENDS manad "${PROJECT_SOURCE_DIR}/packaging/make-man-page" "${PROJECT_SOURCE_DIR}/packaging/manad.h2m"
    COMMENT "Manual page of manad (help2man)"
    VERBATIM)
  add_custom_target(manad-man ALL DEPENDS "${_man_page}")
  install(FILES "${_man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
else()
  message(WARNING "help2man not found (scripts/setup installs it): no manual page for manad")
endif()

# The Debian package: manad_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME manad)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Equipe do gerador MANAD <manad@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gerador do arquivo digital MANAD (Receita Previdenciária)")
# CPack puts the summary first and indents these lines beneath it.
set(CPACK_PACKAGE_DESCRIPTION
  "Gera o arquivo MANAD a partir da base de dados Firebird de um exercício da suíte de
contabilidade: o comando manad, para execuções sem operador, a janela Gerador de
Arquivos - SRP (manad-janela) e o gerador de bases de demonstração manad-gendb, com
o esquema da base de dados.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps finds what the programs link (Qt 6, {fmt}, pugixml, the C++ runtime). The
# Firebird client is loaded by file name at run time, so it is named here, with the engine
# that opens a database file on the local machine, and the fonts that stand in for the
# suite's Tahoma in the window and its Arial and Courier New in the report, and Qt's own
# Portuguese (Brazil) texts for its standard dialogs and buttons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfbclient2, firebird3.0-server-core, fonts-liberation, fonts-wine, qt6-translations-l10n")
include(CPack)
