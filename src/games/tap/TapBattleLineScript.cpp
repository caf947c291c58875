#include "games/tap/TapBattleLineScript.h"

#include "engine/tween/Tween.h"

void TapBattleLineScript::LineLightUp(EN_TEAM team) {
    // Tile tweens already under way run on; only the outward sweep starts again.
    if (lightUp_.Running()) StopCoroutine(lightUp_);
    lightUp_ = StartCoroutine(LightUp(team));
}

engine::Routine TapBattleLineScript::LightUp(EN_TEAM team) {
    LightUpObj(team, 3);
    co_await engine::WaitForSeconds(0.1f);
    LightUpObj(team, 2);
    LightUpObj(team, 4);
    co_await engine::WaitForSeconds(0.1f);
    LightUpObj(team, 1);
    LightUpObj(team, 5);
    co_await engine::WaitForSeconds(0.1f);
    LightUpObj(team, 0);
    LightUpObj(team, 6);
}

void TapBattleLineScript::LightUpObj(EN_TEAM team, uint8_t no) {
    if (no >= TileList.size() || !TileList[no]) return;
    engine::Image& tile = *TileList[no];
    engine::Sequence& seq = engine::Tween::CreateSequence(&tile.gameObject());
    seq.Append(engine::Tween::Fade(tile, 0, 0.1f));
    // The picture changes at once, so the new colour is what fades out and back in.
    tile.sprite = image[static_cast<size_t>(team)];
    seq.Append(engine::Tween::Fade(tile, 1, 0.2f));
}
