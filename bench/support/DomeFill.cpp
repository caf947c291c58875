#include "support/DomeFill.h"

#include <algorithm>

#include "games/dome/DomeTable.h"
#include "games/dome/DomeTamaScript.h"

namespace bench {

namespace {

// Enough for the few places a full table frees in a frame; a table with no room left gives up quickly.
constexpr int kTries = 2000;

}  // namespace

std::vector<engine::Vec2> DomeBallPlaces(engine::Scene& scene) {
    std::vector<engine::Vec2> out;
    for (const DomeTamaScript* ball : scene.FindObjectsOfType<DomeTamaScript>())
        out.push_back(ball->transform().position().xy());
    return out;
}

std::vector<engine::Vec2> FreeDomePlaces(std::vector<engine::Vec2> taken, int count, engine::Vec2 half,
                                         engine::Random& random) {
    constexpr float kApart = 2 * dome_table::kBallRadius;
    std::vector<engine::Vec2> out;
    for (int tries = 0; static_cast<int>(out.size()) < count && tries < kTries; ++tries) {
        const engine::Vec2 at{random.Range(-half.x, half.x), random.Range(-half.y, half.y)};
        const bool free = std::none_of(taken.begin(), taken.end(), [&](engine::Vec2 p) {
            const engine::Vec2 d = p - at;
            return d.x * d.x + d.y * d.y < kApart * kApart;
        });
        if (!free) continue;
        taken.push_back(at);
        out.push_back(at);
    }
    return out;
}

}  // namespace bench
