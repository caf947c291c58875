/*
 * Turns a list of key names into key codes, then plays them back by frame number. ParseMenuKeys
 * takes a list whole or not at all. BeforeFrame keeps no record of what it pressed: it works out
 * the due key from the frame number alone, so it has to be called for each frame, or a press or
 * release is lost.
 */
#include "driver/MenuKeyScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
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
    if (list.empty()) return std::nullopt;
    std::vector<int> keys;
    // Every name between commas must be a key's: an empty one (a leading, doubled or trailing comma)
    // is not.
    for (size_t from = 0;;) {
        // For "up," the second pass starts at the end of the text, where substr is still valid and
        // gives an empty name.
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string_view name = std::string_view(list).substr(from, comma - from);
        int key = 0;
        for (const auto& [n, k] : kNames)
            if (name == n) key = k;
        // 0 marks a name without a match, so no listed key may have code 0.
        if (!key) return std::nullopt;
        keys.push_back(key);
        if (comma == list.size()) break;
        from = comma + 1;
    }
    return keys;
}

void MenuKeyScript::BeforeFrame(long long frame, engine::HeadlessPlatform& platform) const {
    constexpr long long kEvery = 15, kHeld = 2;  // frames: half a second apart, held for two
    // A start of 1.5 seconds makes first 45: key 0 goes down at frame 45 and up at 47, key 1 at 60
    // and 62.
    const long long first = std::llround(start_ * 30);
    if (frame < first) return;
    const long long since = frame - first, i = since / kEvery;
    if (i >= static_cast<long long>(keys_.size())) return;
    const int key = keys_[static_cast<size_t>(i)];
    if (since % kEvery == 0) platform.KeyDown(key);
    if (since % kEvery == kHeld) platform.KeyUp(key);
}

}  // namespace driver
