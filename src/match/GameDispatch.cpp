#include "match/GameDispatch.h"

void GameDispatch::FetchGame(EN_GAME_MODE mode, engine::GameObject* mainGameObj) {
    GameMode = mode;
    TapBattleSc = nullptr;
    QuickBattleSc = nullptr;
    ColorDartsBattleSc = nullptr;
    RaceBattleSc = nullptr;
    DomeBattleSc = nullptr;
    SoccerBattleSc = nullptr;
    ops_ = nullptr;
    if (!mainGameObj) return;
    const GameContractLink* link = nullptr;
    for (auto& c : mainGameObj->components())
        if (auto* l = dynamic_cast<const GameContractLink*>(c.get()); l && l->Mode == mode && l->Script) {
            link = l;
            break;
        }
    if (!link) return;
    switch (mode) {
        case TapBattle:
            TapBattleSc = static_cast<TapBattleScript*>(link->Script);
            break;
        case QuickBattle:
            QuickBattleSc = static_cast<QuickBattleScript*>(link->Script);
            break;
        case ColorDartsBattle:
            ColorDartsBattleSc = static_cast<ColorDartsBattleScript*>(link->Script);
            break;
        case RaceBattle:
            RaceBattleSc = static_cast<RaceBattleScript*>(link->Script);
            break;
        case DomeBattle:
            DomeBattleSc = static_cast<DomeBattleScript*>(link->Script);
            break;
        case SoccerBattle:
            SoccerBattleSc = static_cast<SoccerBattleScript*>(link->Script);
            break;
        default:
            return;
    }
    ops_ = link->Ops;
}

void* GameDispatch::Reach() const {
    if (!ops_) return nullptr;
    switch (GameMode) {
        case TapBattle:
            return TapBattleSc;
        case QuickBattle:
            return QuickBattleSc;
        case ColorDartsBattle:
            return ColorDartsBattleSc;
        case RaceBattle:
            return RaceBattleSc;
        case DomeBattle:
            return DomeBattleSc;
        case SoccerBattle:
            return SoccerBattleSc;
        default:
            return nullptr;
    }
}

void GameDispatch::GameTutorialEnd() const {
    if (void* g = Reach()) ops_->TutorialEnd(g);
}

void GameDispatch::GamePlayerTapDown(int pnum) const {
    if (void* g = Reach()) ops_->PlayerTapDown(g, pnum);
}

void GameDispatch::GamePlayerTapUp(int pnum) const {
    if (void* g = Reach()) ops_->PlayerTapUp(g, pnum);
}

void GameDispatch::GamePause(bool pauseview) const {
    if (void* g = Reach()) ops_->Pause(g, pauseview);
}

void GameDispatch::GameChangeTitleSene() const {
    if (void* g = Reach()) ops_->ChangeTitleSene(g);
}
