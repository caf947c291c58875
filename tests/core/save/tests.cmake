# Extras of the save-data tests in test_core, included from tests/CMakeLists.txt.
if(NOT TARGET test_core)
  return()
endif()

# libmcrypt's "rijndael-256" is the independent cipher the tests compare ours with. Tests only: it is
# never linked into the game.
find_library(TP_MCRYPT_LIBRARY mcrypt)
find_path(TP_MCRYPT_INCLUDE_DIR mcrypt.h)
if(TP_MCRYPT_LIBRARY AND TP_MCRYPT_INCLUDE_DIR)
  target_link_libraries(test_core PRIVATE ${TP_MCRYPT_LIBRARY})
  target_include_directories(test_core PRIVATE ${TP_MCRYPT_INCLUDE_DIR})
  target_compile_definitions(test_core PRIVATE TP_HAVE_MCRYPT=1)
else()
  message(STATUS "libmcrypt not found: the cipher cross-check with it is skipped (install libmcrypt-dev)")
  target_compile_definitions(test_core PRIVATE TP_HAVE_MCRYPT=0)
endif()

# The file tool, run by the tests; and the build's key pair, so the tests can read the game's file
# with something other than the game. The tests never print either.
if(TARGET tapparty-save)
  add_dependencies(test_core tapparty-save)
  target_compile_definitions(test_core PRIVATE TP_SAVE_TOOL="$<TARGET_FILE:tapparty-save>")
endif()
target_compile_definitions(test_core PRIVATE TP_TEST_AES_KEY="${TP_AES_KEY}" TP_TEST_AES_IV="${TP_AES_IV}")
