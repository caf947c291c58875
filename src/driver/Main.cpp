#include "driver/Main.h"

#include <cstdio>

namespace driver {

int Main(int, char**) {
    std::fprintf(stderr, "tapparty: not playable yet\n");
    return 2;
}

}  // namespace driver
