# Libraries of the desktop front end: window and input (SDL2), text
# (SDL2_ttf, fontconfig), sound (SDL2_mixer), GL entry points (libepoxy) and
# PNG reading / writing (stb). Only src/app sees them.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(ringfall_app_lib PUBLIC
  PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER PkgConfig::EPOXY
  PkgConfig::FONTCONFIG PkgConfig::STB)

