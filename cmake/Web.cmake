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

# Built for size: a phone downloads the game before the first frame. Link-time optimization lets the
# linker drop and merge across the game's own files (about 40 KB of the download).
add_compile_options(-Oz -flto)
add_link_options(-flto)

set(TP_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "where the page and the files it loads go")

set(TP_WEB_LATIN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(TP_WEB_JAPANESE_FONT /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf)
set(TP_WEB_PAGE_FILES ${CMAKE_SOURCE_DIR}/web/shell/index.html ${CMAKE_SOURCE_DIR}/web/shell/page.js
  ${CMAKE_SOURCE_DIR}/web/shell/manifest.webmanifest)
set(TP_WEB_PYTHON python3 CACHE FILEPATH "a Python 3 with fontTools (Debian's python3-fonttools)")

# The fonts cut to the glyphs the game's texts can draw, made again when a source's texts change.
set(TP_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/web-fonts)
set(TP_WEB_LATIN_SUBSET ${TP_WEB_FONT_DIR}/DejaVuSans-Bold.ttf)
set(TP_WEB_JAPANESE_SUBSET ${TP_WEB_FONT_DIR}/VL-Gothic-Regular.ttf)
file(GLOB_RECURSE TP_WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${TP_WEB_LATIN_SUBSET} ${TP_WEB_JAPANESE_SUBSET}
  COMMAND ${TP_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset-fonts.py --sources ${CMAKE_SOURCE_DIR}/src
    --out ${TP_WEB_FONT_DIR} ${TP_WEB_LATIN_FONT} ${TP_WEB_JAPANESE_FONT}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset-fonts.py ${TP_WEB_TEXT_SOURCES} ${TP_WEB_LATIN_FONT} ${TP_WEB_JAPANESE_FONT}
  COMMENT "Cutting the fonts to the game's characters")
add_custom_target(tapparty_web_fonts DEPENDS ${TP_WEB_LATIN_SUBSET} ${TP_WEB_JAPANESE_SUBSET})

# The web app's icons, painted by the game's icon art in node at build time.
add_executable(tapparty_web_icons ${CMAKE_SOURCE_DIR}/web/icons/WebIcons.cpp)
target_link_libraries(tapparty_web_icons PRIVATE tp_art tp_warnings)
target_include_directories(tapparty_web_icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_options(tapparty_web_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0)  # node 18 and later have a fetch this emscripten would try on a file path
set(TP_WEB_ICON_RAW ${CMAKE_BINARY_DIR}/web-icons)
set(TP_WEB_ICONS ${TP_WEB_SITE_DIR}/icons/icon-192.png ${TP_WEB_SITE_DIR}/icons/icon-512.png
  ${TP_WEB_SITE_DIR}/icons/icon-maskable-512.png)
find_program(TP_NODE NAMES node nodejs REQUIRED)
add_custom_command(OUTPUT ${TP_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_WEB_ICON_RAW}
  COMMAND ${TP_NODE} $<TARGET_FILE:tapparty_web_icons> ${TP_WEB_ICON_RAW}
  COMMAND ${TP_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/web/icons/to-png.py ${TP_WEB_ICON_RAW} ${TP_WEB_SITE_DIR}/icons
  DEPENDS tapparty_web_icons ${CMAKE_SOURCE_DIR}/web/icons/to-png.py
  COMMENT "Painting the web app's icons")
add_custom_target(tapparty_web_site_icons DEPENDS ${TP_WEB_ICONS})

add_executable(tapparty_web ${CMAKE_SOURCE_DIR}/web/BrowserMain.cpp ${CMAKE_SOURCE_DIR}/web/GlFunctions.cpp)
target_link_libraries(tapparty_web PRIVATE tp_driver tp_warnings)
target_include_directories(tapparty_web PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(tapparty_web PROPERTIES OUTPUT_NAME tapparty RUNTIME_OUTPUT_DIRECTORY ${TP_WEB_SITE_DIR})
add_dependencies(tapparty_web tapparty_web_fonts)
target_link_options(tapparty_web PRIVATE
  -Oz
  # emscripten's small allocator: the game's blocks are few and large, and dlmalloc's speed-ups for
  # many small ones cost 8 KB of the download.
  -sMALLOC=emmalloc
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  # The settings file lives in the browser's IndexedDB (mounted and synced by the page).
  -lidbfs.js
  # SDL's audio callback is called from JavaScript through dynCall.
  -sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/shell/library-funcs.json
  "SHELL:--preload-file ${TP_WEB_LATIN_SUBSET}@/assets/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET tapparty_web APPEND PROPERTY LINK_DEPENDS ${TP_WEB_LATIN_SUBSET})

# A Latin-script player's page holds only the Japanese font's first 64 KiB (the whole of the cut font
# today), enough for the game's start-up check of the file; the rest comes only if a Japanese text is
# ever drawn.
add_custom_command(TARGET tapparty_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_WEB_SITE_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TP_WEB_JAPANESE_SUBSET} ${TP_WEB_SITE_DIR}/fonts/
  COMMAND head -c 65536 ${TP_WEB_JAPANESE_SUBSET} > ${TP_WEB_SITE_DIR}/fonts/VL-Gothic-Regular.head
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TP_WEB_PAGE_FILES} ${TP_WEB_SITE_DIR}/
  COMMENT "The page and the Japanese font beside the game")
# The page changes without the game being relinked.
add_custom_target(tapparty_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TP_WEB_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TP_WEB_PAGE_FILES} ${TP_WEB_SITE_DIR}/
  DEPENDS ${TP_WEB_PAGE_FILES})
