pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(ringfall_engine PRIVATE PkgConfig::BULLET)
