# Extras of the reliability tests in test_storm, included from tests/CMakeLists.txt.
if(NOT TARGET test_storm)
  return()
endif()

# Some tests run the game itself (no display, missing assets).
add_dependencies(test_storm tapparty)
target_compile_definitions(test_storm PRIVATE TP_GAME_BINARY="$<TARGET_FILE:tapparty>")

# The game probes read the games' fields by their headers alone, so that a game whose code is still
# being written links; the sanitizer's check of dynamic types would pull in every game's type
# information.
if(TP_SANITIZE)
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/storm/GameProbes.cpp PROPERTIES COMPILE_OPTIONS -fno-sanitize=vptr)
endif()
