# TP_WITH_SDL_IMAGE=OFF: the engine builds against a stand-in whose PNG calls fail with a reason, so a
# platform without SDL2_image (the browser) still gets the game.
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
set_target_properties(SDL2_image::SDL2_image PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/web/no_sdl_image)
