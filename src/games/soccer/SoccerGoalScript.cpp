/*
 * Handles the ball entering a goal: credits Team through the battle script, returns the ball to
 * its parent's origin, and shows the effect until a coroutine hides it.
 */
#include "games/soccer/SoccerGoalScript.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/soccer/SoccerBallScript.h"
#include "games/soccer/SoccerBattleScript.h"

void SoccerGoalScript::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& ball = other.gameObject();
    if (ball.name != "soccer_ball") return;
    if (SoccerBattleSc) SoccerBattleSc->Goal(Team);
    // Back on its spot at rest; its spin is left as it was.
    ball.transform().SetLocalPosition({0, 0, 0});
    // Moving the ball does not stop it: without this it would leave the spot at the speed it had
    // on entering the net.
    if (auto* script = ball.GetComponent<SoccerBallScript>(); script && script->Rb)
        script->Rb->SetVelocity({0, 0});
    if (GoalParticleObj) GoalParticleObj->SetActive(true);
    StartCoroutine(AnimationEnd());
}

engine::Routine SoccerGoalScript::AnimationEnd() {
    co_await engine::WaitForSeconds(kEffectSeconds);
    if (GoalParticleObj) GoalParticleObj->SetActive(false);
}
