/*
 * Finds the ball behind a trigger contact, shows the matching animation, reports the points to the
 * battle script and destroys the ball.
 */
#include "games/dome/DomeGoalScript.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dome/DomeBattleScript.h"

void DomeGoalScript::OnTriggerEnter2D(engine::Collider2D& other) {
    // A collider attached to a body stands for that body's object, so the whole ball is named and
    // destroyed.
    engine::Rigidbody2D* rb = other.attachedRigidbody();
    engine::GameObject& body = rb ? rb->gameObject() : other.gameObject();
    // Both go off first, so the new goal's animation is the only one showing.
    for (engine::GameObject* anime : goalAnime)
        if (anime) anime->SetActive(false);
    const bool rare = body.name == DomeBattleScript::kRareTamaName;
    const int point = rare ? 2 : 1;
    if (engine::GameObject* anime = goalAnime[rare ? 1 : 0]) {
        anime->SetActive(true);
        StartCoroutine(HideAnime(anime));
    }
    if (DomeBattleSc) DomeBattleSc->Goal(Team, point);
    engine::Destroy(body);
}

engine::Routine DomeGoalScript::HideAnime(engine::GameObject* anime) {
    co_await engine::WaitForSeconds(kAnimeSeconds);
    anime->SetActive(false);
}
