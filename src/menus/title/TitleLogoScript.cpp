#include "menus/title/TitleLogoScript.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"

namespace {
constexpr float kPopSeconds = 0.35f;
constexpr float kTwoPi = 6.2831853f;

// 0 before the piece appears, then an overshooting rise to 1.
float PopScale(float sinceAppear) {
    if (sinceAppear <= 0) return 0;
    if (sinceAppear >= kPopSeconds) return 1;
    return engine::Evaluate(engine::Ease::OutBack, sinceAppear / kPopSeconds);
}
}  // namespace

void TitleLogoScript::Update() {
    elapsed_ += engine::Engine::Get().time.deltaTime();
    for (size_t i = 0; i < Letters.size(); ++i) {
        Piece& l = Letters[i];
        float since = elapsed_ - l.appearAt;
        float s = PopScale(since);
        float drop = since < kPopSeconds ? (1 - s) * 80 : 0;
        // Each letter hops in turn and rests for half of the beat, like a ball on the table.
        float hop =
            since > kPopSeconds ? 14 * std::fmax(0.f, std::sin(kTwoPi * (since * 0.8f - i * 0.1f))) : 0;
        l.obj->transform().SetLocalPosition({l.rest.x, l.rest.y + drop + hop, 0});
        l.obj->transform().SetLocalScale({s, s, 1});
    }
    for (size_t i = 0; i < TapMarks.size(); ++i) {
        Piece& m = TapMarks[i];
        float since = elapsed_ - m.appearAt;
        float s = PopScale(since);
        if (since > kPopSeconds) s *= 1 + 0.1f * std::sin(kTwoPi * (since * 1.1f + i * 0.37f));
        m.obj->transform().SetLocalScale({s, s, 1});
    }
}
