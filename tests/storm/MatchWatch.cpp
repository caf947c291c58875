/*
 * Checks the running match once a frame against a baseline taken at its first start, and gathers
 * what breaks the rules as plain messages. SceneStarted looks up the scene's controller and
 * dialog, and stores the first start's shape and object counts or compares a later start with
 * them. It has to come before AfterFrame, which reads those pointers and that baseline. AfterFrame
 * then sets pause state, effects, object and routine counts and held presses against their limits,
 * keeps the peaks in counts_, and ends with the game's own probe. Messages land in broken_, which
 * keeps the first eight.
 */
#include "storm/MatchWatch.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "match/controller/ControllerScript.h"
#include "match/controller/PlayerTapScript.h"
#include "match/dialog/DialogScript.h"
#include "storm/GameProbes.h"
#include "support/Harness.h"

namespace storm {

namespace {

// Returns the first match in the scene's object order, or null. Destroyed objects can still be in
// that list, so they are passed over.
template <class T>
T* FindAny(engine::Scene& s) {
    for (auto& o : s.objects())
        if (!o->IsDestroyed())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

bool Shown(const engine::GameObject* o) { return o && !o->IsDestroyed() && o->activeInHierarchy(); }

// Built from the object outwards: C under B under A goes "C", "B/C", "A/B/C". Siblings of one name
// share a path.
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Lists what differs between two sorted shapes, a few lines at most.
std::string ShapeDifference(const std::vector<std::string>& first, const std::vector<std::string>& now) {
    std::vector<std::string> gone, added;
    // set_difference needs both lists sorted and counts duplicates: an entry held three times at
    // first and five times now is listed twice in added.
    std::set_difference(first.begin(), first.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), first.begin(), first.end(), std::back_inserter(added));
    std::ostringstream s;
    s << first.size() << " objects at the first start, " << now.size() << " now";
    for (size_t i = 0; i < gone.size() && i < 5; ++i) s << "\n    only at the first start: " << gone[i];
    for (size_t i = 0; i < added.size() && i < 5; ++i) s << "\n    only now: " << added[i];
    return s.str();
}

// The names that the most live objects carry, with their counts.
std::string CommonestNames(const engine::Scene& scene) {
    std::map<std::string, int> byName;
    for (auto& o : scene.objects())
        if (!o->IsDestroyed()) ++byName[PathOf(*o)];
    std::vector<std::pair<int, std::string>> ranked;
    for (auto& [name, n] : byName) ranked.emplace_back(n, name);
    // Sorting through reverse iterators puts the largest pair first; the count leads the pair, so
    // it decides before the name.
    std::sort(ranked.rbegin(), ranked.rend());
    std::string out;
    for (size_t i = 0; i < ranked.size() && i < 5; ++i)
        out += (i ? ", " : "") + ranked[i].second + " x" + std::to_string(ranked[i].first);
    return out;
}

}  // namespace

std::vector<std::string> SceneShape(const engine::Scene& scene) {
    std::vector<std::string> shape;
    for (auto& o : scene.objects()) {
        if (o->IsDestroyed()) continue;
        // The object's own flag is used, so hiding a parent changes the parent's entry and not
        // those of its children. The component count catches a script added or lost on an object
        // that is otherwise the same.
        shape.push_back(PathOf(*o) + (o->activeSelf() ? "|shown|" : "|hidden|") +
                        std::to_string(o->components().size()));
    }
    std::sort(shape.begin(), shape.end());
    return shape;
}

MatchWatch::MatchWatch(harness::Harness& h, EN_GAME_MODE mode, int players)
    : h_(h), mode_(mode), players_(players) {
    // A press's two effects go 1.5 s of game time after it.
    for (const char* fx : {"TapRing(Clone)", "TapSquare(Clone)"})
        clock_.Know(fx, PlayerTapScript::kTapEffectSeconds);
}

void MatchWatch::Break(const std::string& what) {
    // One report per kind of fault is enough to act on; a flood would hide the first.
    if (broken_.size() < 8) broken_.push_back(what);
}

void MatchWatch::SceneStarted() {
    engine::Scene& scene = h_.scene();
    controller_ = FindAny<ControllerScript>(scene);
    dialog_ = FindAny<DialogScript>(scene);
    // Cleared with the scene, so that a pause or result view still up before a restart does not
    // keep the next one from being counted.
    clock_.SceneChanged();
    wasPaused_ = wasResult_ = false;
    std::vector<std::string> shape = SceneShape(scene);
    const size_t persistent = h_.eng().scenes.persistent().LiveObjectCount();
    // The count goes up on the first call too, but its old value 0 picks the branch that records
    // the baseline and compares nothing.
    if (counts_.starts++ == 0) {
        firstShape_ = std::move(shape);
        persistentObjects_ = persistent;
        counts_.firstStartObjects = firstShape_.size();
        return;
    }
    if (shape != firstShape_)
        Break("the scene started again does not hold the objects of its first start: " +
              ShapeDifference(firstShape_, shape));
    if (persistent != persistentObjects_)
        Break("the objects kept across scenes went from " + std::to_string(persistentObjects_) + " to " +
              std::to_string(persistent));
}

bool MatchWatch::PauseViewShown() const {
    // The resume button belongs to the pause view alone.
    return dialog_ && Shown(&dialog_->gameObject()) && Shown(dialog_->StartBtnObj);
}

void MatchWatch::AfterFrameOutside() {
    const float scale = h_.eng().time.timeScale;
    if (scale != 1) Break("time scale " + std::to_string(scale) + " outside the match");
}

void MatchWatch::AfterFrame(int fingersDown) {
    engine::Engine& eng = h_.eng();
    engine::Scene& scene = h_.scene();
    const int64_t now = eng.time.totalScaledTicks();

    const bool paused = PauseViewShown();
    // Checked one way only: a pause view with time still running is not reported here. Without a
    // dialog the view counts as not shown, so the scale must be 1.
    if (!paused && eng.time.timeScale != 1)
        Break("time scale " + std::to_string(eng.time.timeScale) + " while the pause view is not shown");
    // Counts the change from hidden to shown, so a pause of thirty frames is one pause.
    if (paused && !wasPaused_) ++counts_.pauses;
    wasPaused_ = paused;
    const bool result = dialog_ && Shown(dialog_->ResultObj);
    if (result && !wasResult_) ++counts_.results;
    wasResult_ = result;

    std::vector<std::string> overdue;
    // The clock gets this frame before its counts are read below.
    clock_.AfterFrame(scene, now, overdue);
    for (const std::string& o : overdue) Break(o);
    counts_.timedEffects = clock_.Describe();
    const size_t tapEffects = clock_.Count("TapRing(Clone)") + clock_.Count("TapSquare(Clone)");
    const size_t live = scene.LiveObjectCount();
    counts_.maxObjects = std::max(counts_.maxObjects, live);
    counts_.maxTapEffects = std::max(counts_.maxTapEffects, tapEffects);
    // Both subtractions are clamped because size_t would wrap below zero. With 500 live, 50 timed
    // and 140 at the first start, own is 450 and beyond is 310, over the allowance of 300; with
    // 100 own, beyond is 0.
    const size_t own = live - std::min(live, clock_.TimedObjects());
    const size_t beyond = own - std::min(own, counts_.firstStartObjects);
    counts_.maxOwnObjectsBeyondStart = std::max(counts_.maxOwnObjectsBeyondStart, beyond);
    if (beyond > kOwnObjectAllowance)
        Break(std::to_string(beyond) + " objects beyond the first start's besides effects of a fixed life; " +
              "the most common: " + CommonestNames(scene));
    const size_t routines = eng.routines.Count();
    counts_.maxRoutines = std::max(counts_.maxRoutines, routines);
    // A press makes two effects, hence the half: 30 tap effects allow 415 routines, and 416 are
    // reported.
    if (routines > kRoutineAllowance + tapEffects / 2)
        Break(std::to_string(routines) + " routines running with " + std::to_string(tapEffects) +
              " tap effects");

    const size_t held = eng.events.HeldCount();
    // Fewer presses than fingers is fine. fingersDown must not be negative: the cast would make it
    // huge and the check would pass whatever is held.
    if (held > static_cast<size_t>(fingersDown))
        Break("the engine holds " + std::to_string(held) + " presses for " + std::to_string(fingersDown) +
              " fingers down");
    const bool nothingHeld = held == 0;
    // Pads are judged only with no press held, as a pressed pad may rightly look held. Either sign
    // is enough: a material on its image, or a scale more than 0.0001 away from 1.
    if (nothingHeld && controller_) {
        for (engine::GameObject* pad : controller_->PlayerObj) {
            if (!pad) continue;
            auto* tap = pad->GetComponent<PlayerTapScript>();
            const bool heldLook = tap && tap->BottonImage && tap->BottonImage->material;
            const engine::Vec3 scale = pad->transform().localScale();
            if (heldLook || std::fabs(scale.x - 1) > 1e-4f || std::fabs(scale.y - 1) > 1e-4f)
                Break(pad->name + " looks held with no finger on the screen");
        }
    }
    ProbeGame(mode_, {scene, players_, nothingHeld}, broken_);
    // The probe is handed the list itself and so goes round the limit in Break; the list is cut
    // back to eight here.
    if (broken_.size() > 8) broken_.resize(8);
}

}  // namespace storm
