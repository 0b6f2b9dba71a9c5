# Libraries the engine links privately; the game never sees their headers.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(ringfall_engine PRIVATE PkgConfig::BULLET)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(ringfall_engine PRIVATE PkgConfig::CURL)
pkg_check_modules(OPENSSL_CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
target_link_libraries(ringfall_engine PRIVATE PkgConfig::OPENSSL_CRYPTO)
