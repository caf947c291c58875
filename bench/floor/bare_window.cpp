// The floor of the window figures: the least an SDL2 program can do to show a 640 x 1136 window, a
// colour that changes every frame at 30 frames a second drawn into the window's surface through SDL's
// software path (framebuffer acceleration off). It links SDL2 alone.
//   bare_window [--seconds T]   prints {"startup_ms":...} once it ends: process start to the end of the
//                               first frame shown, measured as the game measures it
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process (field 22 of /proc/self/stat); -1 elsewhere.
double MsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int i = 3; i < 22; ++i)
        if (!(rest >> field)) return -1;
    long long ticks = 0;
    if (!(rest >> ticks)) return -1;
    timespec now{};
    const long hz = sysconf(_SC_CLK_TCK);
    if (hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6 -
           static_cast<double>(ticks) * 1e3 / static_cast<double>(hz);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::strtod(argv[i + 1], nullptr);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 1136, 0);
    if (!window) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto frameTime = std::chrono::microseconds(1'000'000 / 30);
    double startupMs = -1;
    bool quit = false;
    for (long frame = 0; !quit; ++frame) {
        const auto frameStart = clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (SDL_Surface* s = SDL_GetWindowSurface(window)) {
            const Uint8 v = static_cast<Uint8>(frame * 4);
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, v, static_cast<Uint8>(255 - v), 128));
            SDL_UpdateWindowSurface(window);
        }
        if (startupMs < 0) startupMs = MsSinceProcessStart();
        if (std::chrono::duration<double>(clock::now() - start).count() >= seconds) break;
        std::this_thread::sleep_until(frameStart + frameTime);
    }
    std::printf("{\"startup_ms\":%.3f}\n", startupMs);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
