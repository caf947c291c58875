# Debian's usual hardening of an optimised build: a stack protector, checked string and memory calls,
# a read-only relocation table bound at start-up, and a position-independent executable. Set before
# any target is made, so every library, the game and its tools get it.
if(TP_HARDEN AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Undefined first: a compiler that already sets another level would otherwise warn (an error here).
  add_compile_options(-fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  add_link_options(-Wl,-z,relro,-z,now)
endif()
