/*
 * Plays the hit sound on each collision and shows the paddle's flash for 0.3 seconds, if it has
 * one.
 */
#include "games/dome/DomeFripperScript.h"

#include "match/MatchSound.h"

void DomeFripperScript::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    PlayMatchSE(SE_DOME_FLIPPER);
    if (!FripperAnime) return;
    FripperAnime->SetActive(true);
    StartCoroutine(HideFlash());
}

engine::Routine DomeFripperScript::HideFlash() {
    co_await engine::WaitForSeconds(kFlashSeconds);
    // Checked again because the field may have changed during the wait.
    if (FripperAnime) FripperAnime->SetActive(false);
}
