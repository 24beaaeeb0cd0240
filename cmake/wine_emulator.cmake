# Windows programs of a cross build run here under Wine: CTest starts the tests through
# build/wine-run, which keeps a prefix of the build's own. Without a Wine that runs them (a
# 32-bit program needs the 32-bit wine) the tests are built, not run.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  find_program(SPARVANE_WINE_LOADER NAMES wine64 wine PATHS /usr/lib/wine)
else()
  find_program(SPARVANE_WINE_LOADER NAMES wine PATHS /usr/lib/wine)
endif()
find_program(SPARVANE_WINESERVER NAMES wineserver wineserver64 PATHS /usr/lib/wine)
set(SPARVANE_RUN_WINDOWS_TESTS OFF)
if(SPARVANE_WINE_LOADER AND SPARVANE_WINESERVER)
  set(SPARVANE_RUN_WINDOWS_TESTS ON)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
endif()
