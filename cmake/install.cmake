# Install layout and the Debian package. Programs go to bin/, their data to
# share/ringfall/ (the programs look for it there, beside bin/, at run time);
# a desktop entry, icons, AppStream metainfo and a manual page make it a
# desktop application. `cpack -G DEB` in a build folder makes the package.
include(GNUInstallDirs)

set(RINGFALL_DATA_DESTINATION share/ringfall)
# Programs installed when the build makes them; a new server program only
# needs its name here.
set(RINGFALL_INSTALLED_PROGRAMS ringfall ringfall-devserver ringfall-server)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${RINGFALL_DATA_DESTINATION})
install(FILES ${PROJECT_SOURCE_DIR}/server/redpacket_rules.json DESTINATION ${RINGFALL_DATA_DESTINATION}/server)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ringfall.desktop DESTINATION share/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor DESTINATION share/icons)
configure_file(${PROJECT_SOURCE_DIR}/packaging/com.ringfall.game.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/com.ringfall.game.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.ringfall.game.metainfo.xml DESTINATION share/metainfo)

# The manual page, from --help (help2man) and packaging/ringfall.h2m,
# compressed as Debian keeps manual pages.
find_program(HELP2MAN_PROGRAM help2man)
find_program(GZIP_PROGRAM gzip)
if(TARGET ringfall AND NOT (HELP2MAN_PROGRAM AND GZIP_PROGRAM))
  message(WARNING "help2man or gzip not found: no manual page is built or installed (Debian package help2man)")
elseif(TARGET ringfall)
  set(ringfall_manual ${CMAKE_BINARY_DIR}/packaging/ringfall.6.gz)
  add_custom_command(
    OUTPUT ${ringfall_manual}
    COMMAND ${HELP2MAN_PROGRAM} --no-info --section=6 --version-string=${PROJECT_VERSION}
            --include=${PROJECT_SOURCE_DIR}/packaging/ringfall.h2m --output=${CMAKE_BINARY_DIR}/packaging/ringfall.6
            $<TARGET_FILE:ringfall>
    COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_BINARY_DIR}/packaging/ringfall.6
    DEPENDS ringfall ${PROJECT_SOURCE_DIR}/packaging/ringfall.h2m
    COMMENT "Manual page ringfall.6.gz")
  add_custom_target(ringfall_manual ALL DEPENDS ${ringfall_manual})
  install(FILES ${ringfall_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The programs are made in files read later (server programs), so their
# rules are written once the whole project is read.
function(ringfall_install_programs)
  foreach(program IN LISTS RINGFALL_INSTALLED_PROGRAMS)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION bin)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ringfall_install_programs)

# The Debian package. Library dependencies come from dpkg-shlibdeps; what
# the game opens at run time without linking it is declared.
set(CPACK_PACKAGE_NAME ringfall)
set(CPACK_PACKAGE_VENDOR "Ringfall")
set(CPACK_PACKAGE_CONTACT "Ringfall developers <dev@ringfall.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D arcade game: turn the tower, drop the ball through the gaps")
set(CPACK_PACKAGE_DESCRIPTION
    "A ball bounces down a tower of ring layers. Turn the tower so the ball drops through the gaps, smash layers when it is charged, keep clear of the deadly segments and reach the finish layer. Includes ringfall-devserver, a local stand-in for the game's servers.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window finds its font through fontconfig and opens GL (libepoxy loads
# it at run time), drawn by Mesa.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
# The balance report draws its plots with gnuplot.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnuplot-nox")
set(CPACK_GENERATOR DEB)
include(CPack)

# Installs into a temporary prefix and plays from there.
if(RINGFALL_TESTS AND NOT RINGFALL_FUZZ AND NOT RINGFALL_MT_ONLY AND TARGET ringfall AND TARGET ringfall_manual)
  add_test(NAME install_and_run_installed
           COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/install_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND})
  set_tests_properties(install_and_run_installed PROPERTIES LABELS "packaging" TIMEOUT 300)
endif()
