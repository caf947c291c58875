# The browser build (emscripten): the game as tapparty.js + tapparty.wasm, its Latin font packed in
# tapparty.data, the Japanese font beside it (the page fetches it only for a Japanese player), and our
# own page. Everything lands in TP_WEB_SITE_DIR, the folder to serve. Configured by `make web`.
# Our libraries are static there; the engine links the names the system's shared ones have.
if(NOT TARGET SDL2_ttf::SDL2_ttf AND TARGET SDL2_ttf::SDL2_ttf-static)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()

# This toolchain's clang knows coroutines only through the Coroutines TS header (see
# engine/time/Coroutine.h) and warns that it will stop doing so in a later release.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Its libc++ also lacks a few C++20 library pieces; a header included first fills them in.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/StdCompat.h")

set(TP_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "where the page and the files it loads go")

set(TP_WEB_LATIN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(TP_WEB_JAPANESE_FONT /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf)
set(TP_WEB_PAGE_FILES ${CMAKE_SOURCE_DIR}/web/shell/index.html ${CMAKE_SOURCE_DIR}/web/shell/page.js)

add_executable(tapparty_web ${CMAKE_SOURCE_DIR}/web/BrowserMain.cpp)
target_link_libraries(tapparty_web PRIVATE tp_driver tp_warnings)
target_include_directories(tapparty_web PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(tapparty_web PROPERTIES OUTPUT_NAME tapparty RUNTIME_OUTPUT_DIRECTORY ${TP_WEB_SITE_DIR})
target_link_options(tapparty_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  # The settings file lives in the browser's IndexedDB (mounted and synced by the page).
  -lidbfs.js
  # SDL's audio callback is called from JavaScript through dynCall.
  -sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/shell/library-funcs.json
  "SHELL:--preload-file ${TP_WEB_LATIN_FONT}@/assets/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET tapparty_web APPEND PROPERTY LINK_DEPENDS ${TP_WEB_LATIN_FONT})

# A Latin-script player's page holds only the Japanese font's first 64 KiB, enough for the game's
# start-up check of the file; the rest comes only if a Japanese text is ever drawn.
add_custom_command(TARGET tapparty_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_WEB_SITE_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TP_WEB_JAPANESE_FONT} ${TP_WEB_SITE_DIR}/fonts/
  COMMAND head -c 65536 ${TP_WEB_JAPANESE_FONT} > ${TP_WEB_SITE_DIR}/fonts/VL-Gothic-Regular.head
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TP_WEB_PAGE_FILES} ${TP_WEB_SITE_DIR}/
  COMMENT "The page and the Japanese font beside the game")
# The page changes without the game being relinked.
add_custom_target(tapparty_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_WEB_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TP_WEB_PAGE_FILES} ${TP_WEB_SITE_DIR}/
  DEPENDS ${TP_WEB_PAGE_FILES})
