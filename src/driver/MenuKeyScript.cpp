#include "driver/MenuKeyScript.h"

#include <array>
#include <cmath>
#include <sstream>
#include <utility>

namespace driver {

std::optional<std::vector<int>> ParseMenuKeys(const std::string& list) {
    namespace Key = engine::Key;
    static constexpr std::array<std::pair<const char*, int>, 8> kNames{{{"left", Key::Left},
                                                                        {"right", Key::Right},
                                                                        {"up", Key::Up},
                                                                        {"down", Key::Down},
                                                                        {"enter", Key::Enter},
                                                                        {"space", Key::Space},
                                                                        {"escape", Key::Escape},
                                                                        {"backspace", Key::Backspace}}};
    std::vector<int> keys;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        int key = 0;
        for (const auto& [n, k] : kNames)
            if (name == n) key = k;
        if (!key) return std::nullopt;
        keys.push_back(key);
    }
    if (keys.empty() || list.back() == ',') return std::nullopt;
    return keys;
}

void MenuKeyScript::BeforeFrame(long long frame, engine::HeadlessPlatform& platform) const {
    constexpr long long kEvery = 15, kHeld = 2;  // frames: half a second apart, held for two
    const long long first = std::llround(start_ * 30);
    if (frame < first) return;
    const long long since = frame - first, i = since / kEvery;
    if (i >= static_cast<long long>(keys_.size())) return;
    const int key = keys_[static_cast<size_t>(i)];
    if (since % kEvery == 0) platform.KeyDown(key);
    if (since % kEvery == kHeld) platform.KeyUp(key);
}

}  // namespace driver
