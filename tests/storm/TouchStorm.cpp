/*
 * Makes up touches from a seeded random generator and feeds them to the harness's platform:
 * presses, holds, slides, lifts, repeated downs and releases of fingers that are not down. A mood,
 * drawn anew when its frames run out, sets how often fingers come down and, through the weights in
 * PickAim, what they aim at. SceneStarted has to run for each new scene, because the targets are
 * objects of that scene. BeforeFrame first ages the held fingers and then adds new touches through
 * Down and Up, which keep the counts and the log. The bots' fingers share one limit with the
 * storm's own.
 */
#include "storm/TouchStorm.h"

#include <algorithm>
#include <sstream>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "match/controller/ControllerScript.h"
#include "match/dialog/DialogScript.h"
#include "match/tutorial/TutorialScript.h"
#include "support/Harness.h"

namespace storm {

namespace {

// Note drops the oldest line beyond this number, so a long storm keeps only its latest touches.
constexpr size_t kLogLines = 40;

// Takes the first object in the scene's order that is not destroyed and carries a T, whether it is
// active or not; null when there is none.
template <class T>
T* FindAny(engine::Scene& s) {
    for (auto& o : s.objects())
        if (!o->IsDestroyed())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

engine::GameObject* FindNamed(engine::Scene& s, const std::string& name) {
    for (auto& o : s.objects())
        if (!o->IsDestroyed() && o->name == name) return o.get();
    return nullptr;
}

// Null counts as not shown, so empty places among the targets can be tested as they are.
bool Shown(const engine::GameObject* o) { return o && !o->IsDestroyed() && o->activeInHierarchy(); }

}  // namespace

const char* AimName(Aim aim) {
    switch (aim) {
        case Aim::Pad:
            return "pad";
        case Aim::Pause:
            return "pause";
        case Aim::Resume:
            return "resume";
        case Aim::Restart:
            return "restart";
        case Aim::Home:
            return "home";
        case Aim::Confirm:
            return "confirm";
        case Aim::Anywhere:
            return "anywhere";
        case Aim::OffScreen:
            return "off-screen";
    }
    return "?";
}

// The lambda tells the bots whether there is room for another finger, counting theirs and the
// storm's together. NextMood has to run here so that the first BeforeFrame has a mood length to
// count down.
TouchStorm::TouchStorm(harness::Harness& h, EN_GAME_MODE mode, int players, uint64_t seed)
    : h_(h),
      players_(players),
      rng_(seed),
      bots_(h, mode, seed, [this] { return FingersDown() < kFingers; }) {
    NextMood();
}

void TouchStorm::SceneStarted(engine::Scene& scene) {
    bots_.SceneStarted(players_);
    // Every target is cleared first, so a scene without a controller, tutorial or dialog leaves
    // nulls, for which PointOn picks a random point, and no pointer into the scene before.
    pads_.fill(nullptr);
    confirms_.fill(nullptr);
    pause_ = resume_ = restart_ = home_ = nullptr;
    if (auto* ctrl = FindAny<ControllerScript>(scene)) pads_ = ctrl->PlayerObj;
    if (auto* tut = FindAny<TutorialScript>(scene)) confirms_ = tut->PlayerObj;
    if (auto* dlg = FindAny<DialogScript>(scene)) {
        resume_ = dlg->StartBtnObj;
        restart_ = dlg->RestartBtnObj;
        home_ = dlg->HomeBtnObj;
    }
    pause_ = FindNamed(scene, "PauseButton");
}

// Leaving Skilled lifts the bots' fingers, since BeforeFrame ticks the bots only in that mood and
// a finger they held would otherwise stay down.
void TouchStorm::NextMood() {
    // Bursts of frantic pressing, stretches of everything at once, and quiet spells in which the
    // game runs on by itself (a computer opponent can win, a result can open).
    if (mood_ == Mood::Skilled) bots_.LiftAll();
    const int roll = Between(0, 99);
    // The bounds add up: 30 in 100 rolls give Frenzy, 35 Mixed, 20 Calm and 15 Skilled. A roll of
    // 70 fails the first two tests and gives Calm.
    mood_ = roll < 30 ? Mood::Frenzy : roll < 65 ? Mood::Mixed : roll < 85 ? Mood::Calm : Mood::Skilled;
    if (mood_ == Mood::Skilled && !bots_.HasBots()) mood_ = Mood::Calm;
    // Comes after the fallback above, so a Skilled spell turned Calm also gets Calm's length. At
    // 30 frames a second Skilled lasts 5 to 15 s, Calm 2 to 10 s and the others 1 to 6 s.
    moodFramesLeft_ = mood_ == Mood::Skilled ? Between(150, 450)
                      : mood_ == Mood::Calm  ? Between(60, 300)
                                             : Between(30, 180);
}

Aim TouchStorm::PickAim() {
    // The dialog's buttons are aimed at mostly while they are there to be hit, so that the storm
    // pauses, resumes, restarts and leaves often, but not so often that it never plays.
    struct Weighted {
        Aim aim;
        int weight;
    };
    const bool dialogButtons = Shown(resume_) || Shown(restart_) || Shown(home_);
    const bool tutorial = std::any_of(confirms_.begin(), confirms_.end(), Shown);
    // The weights are shares of the table's sum, not percentages. In Frenzy with no dialog or
    // tutorial up they add to 97, so a pad is picked 85 times in 97.
    std::array<Weighted, kAimCount> table{};
    if (mood_ == Mood::Frenzy) {
        table = {{{Aim::Pad, 85},
                  {Aim::Pause, 2},
                  {Aim::Resume, dialogButtons ? 4 : 0},
                  {Aim::Restart, 0},
                  {Aim::Home, 0},
                  {Aim::Confirm, tutorial ? 10 : 1},
                  {Aim::Anywhere, 8},
                  {Aim::OffScreen, 1}}};
    } else if (mood_ == Mood::Skilled) {
        // The bots play; stray touches land mostly beside the pads, and nothing leaves the match.
        table = {{{Aim::Pad, 15},
                  {Aim::Pause, 2},
                  {Aim::Resume, dialogButtons ? 20 : 0},
                  {Aim::Restart, 0},
                  {Aim::Home, 0},
                  {Aim::Confirm, tutorial ? 40 : 0},
                  {Aim::Anywhere, 30},
                  {Aim::OffScreen, 5}}};
    } else {
        // Mixed and Calm share this table, the only one that aims at restart and home. With the
        // dialog up and no tutorial the sum is 90: restart gets 2 in 90 and home 1.
        table = {{{Aim::Pad, 45},
                  {Aim::Pause, 3},
                  {Aim::Resume, dialogButtons ? 16 : 1},
                  {Aim::Restart, dialogButtons ? 2 : 1},
                  {Aim::Home, dialogButtons ? 1 : 0},
                  {Aim::Confirm, tutorial ? 25 : 2},
                  {Aim::Anywhere, 18},
                  {Aim::OffScreen, 3}}};
    }
    int total = 0;
    for (const Weighted& w : table) total += w.weight;
    int roll = Between(0, total - 1);
    // Walks the table, taking each weight off the roll until it falls inside one. In Frenzy a roll
    // of 86 passes Pad's 85, leaves 1, and 1 is below Pause's 2. A weight of 0 is never picked.
    for (const Weighted& w : table) {
        if (roll < w.weight) return w.aim;
        roll -= w.weight;
    }
    return Aim::Anywhere;
}

// A null or destroyed element, or one for which no screen point can be found, gives a random point
// on the screen instead, so callers need not check their targets.
engine::Vec2 TouchStorm::PointOn(const engine::GameObject* element) {
    const engine::Vec2 screen = h_.platform().ScreenSize();
    if (element && !element->IsDestroyed()) {
        // Anywhere on the element, edges included, whether it is shown or not: a hidden button's
        // place is just more of whatever lies there.
        engine::Vec2 local{};
        // Without a RectTransform, local stays at zero and the aim is the element's own origin.
        if (engine::RectTransform* rt = element->rectTransform()) {
            const engine::Rect r = rt->LocalRect();
            local = {std::uniform_real_distribution<float>(r.x, r.x + r.width)(rng_),
                     std::uniform_real_distribution<float>(r.y, r.y + r.height)(rng_)};
        }
        if (auto p = engine::ScreenPointOf(*element, local, screen)) return *p;
    }
    return {std::uniform_real_distribution<float>(0, screen.x)(rng_),
            std::uniform_real_distribution<float>(0, screen.y)(rng_)};
}

engine::Vec2 TouchStorm::PointFor(Aim aim) {
    const engine::Vec2 screen = h_.platform().ScreenSize();
    switch (aim) {
        case Aim::Pad:
            // Picks among six places whatever the player count; an empty place turns into a random
            // point.
            return PointOn(pads_[static_cast<size_t>(Between(0, 5))]);
        case Aim::Pause:
            return PointOn(pause_);
        case Aim::Resume:
            return PointOn(resume_);
        case Aim::Restart:
            return PointOn(restart_);
        case Aim::Home:
            return PointOn(home_);
        case Aim::Confirm:
            return PointOn(confirms_[static_cast<size_t>(Between(0, 5))]);
        case Aim::Anywhere:
            return PointOn(nullptr);
        case Aim::OffScreen: {
            // Just past an edge, or on it: touch panels report such points near the bezel.
            engine::Vec2 p = PointOn(nullptr);
            // Only one coordinate is moved to the edge; the other keeps its random place along it.
            // Three sides go up to 40 beyond the screen, while the last lands exactly on screen.y.
            switch (Between(0, 3)) {
                case 0:
                    p.x = -std::uniform_real_distribution<float>(0, 40)(rng_);
                    break;
                case 1:
                    p.x = screen.x + std::uniform_real_distribution<float>(0, 40)(rng_);
                    break;
                case 2:
                    p.y = -std::uniform_real_distribution<float>(0, 40)(rng_);
                    break;
                default:
                    p.y = screen.y;
                    break;
            }
            return p;
        }
    }
    return PointOn(nullptr);
}

int TouchStorm::HoldFrames() {
    // From a single frame to five seconds, short presses the most common.
    const int roll = Between(0, 99);
    // BeforeFrame counts down before it tests, so a hold of 1 is lifted by the next call, after
    // one frame on the screen.
    if (roll < 35) return 1;
    if (roll < 65) return Between(2, 8);
    if (roll < 88) return Between(9, 45);
    return Between(46, 150);
}

// The number is the storm's own count of BeforeFrame calls. RunStorm skips that call on the first
// frame of every start, so after restarts this number falls behind the frame RunStorm reports.
void TouchStorm::Note(const std::string& line) {
    std::ostringstream s;
    s << "frame " << frame_ << ": " << line;
    log_.push_back(s.str());
    while (log_.size() > kLogLines) log_.pop_front();
}

// A repeated down keeps the finger's id, so the platform sees a second down with no up between,
// and the old hold time is replaced. A new press takes the next id, which no earlier press of the
// storm had.
void TouchStorm::Down(Finger& f, Aim aim, bool repeated) {
    if (!repeated) f.id = nextId_++;
    f.down = true;
    f.at = PointFor(aim);
    f.framesLeft = HoldFrames();
    h_.platform().TouchDown(f.id, f.at);
    ++counts_.downs;
    ++counts_.downsByAim[static_cast<size_t>(aim)];
    if (repeated) ++counts_.repeatedDowns;
    std::ostringstream s;
    s << (repeated ? "down again " : "down ") << f.id << " on " << AimName(aim) << " at (" << f.at.x << ", "
      << f.at.y << ") for " << f.framesLeft << " frames";
    Note(s.str());
}

// The point may differ from where the finger was held; no move is sent first, so the lift itself
// is the first sign of the slide.
void TouchStorm::Up(Finger& f, engine::Vec2 at) {
    h_.platform().TouchUp(f.id, at);
    f.down = false;
    ++counts_.ups;
    std::ostringstream s;
    s << "up " << f.id << " at (" << at.x << ", " << at.y << ")";
    Note(s.str());
}

void TouchStorm::BeforeFrame() {
    ++frame_;
    if (--moodFramesLeft_ <= 0) NextMood();

    // Held fingers are aged before new ones come down, so a finger pressed in this call does not
    // lose a frame of its hold at once.
    for (Finger& f : fingers_) {
        if (!f.down) continue;
        if (--f.framesLeft > 0) {
            // Fingers slide a little while held, now and then off what they pressed.
            if (Chance(0.04)) {
                f.at = Chance(0.5) ? PointOn(nullptr)
                                   : f.at + engine::Vec2{static_cast<float>(Between(-30, 30)),
                                                         static_cast<float>(Between(-30, 30))};
                // The new place stays in f.at, so a later lift in place happens where the finger
                // slid to.
                h_.platform().Inject({engine::InputEvent::Type::PointerMove, f.id, f.at, 0});
                ++counts_.moves;
            }
            continue;
        }
        // Mostly lifted where it is; sometimes it has slid elsewhere first.
        Up(f, Chance(0.85) ? f.at : PointOn(nullptr));
    }

    if (mood_ == Mood::Skilled) {
        bots_.Tick();
        ++counts_.skilledFrames;
    }
    // With three tries a frame, Frenzy asks for about 2.1 new fingers a frame until none is free;
    // Calm asks for one in about 50 frames.
    const double downChance = mood_ == Mood::Frenzy    ? 0.7
                              : mood_ == Mood::Mixed   ? 0.25
                              : mood_ == Mood::Skilled ? 0.06
                                                       : 0.02;
    const int tries = mood_ == Mood::Frenzy ? 3 : 1;
    for (int t = 0; t < tries; ++t) {
        if (!Chance(downChance)) continue;
        auto free = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; });
        // A free slot is not enough, because the bots' fingers count towards the same limit.
        // Further tries in this frame would find no room either.
        if (free == fingers_.end() || FingersDown() >= kFingers) break;
        Down(*free, PickAim(), false);
        // Now and then a finger lifts in the very frame it touched.
        if (Chance(0.04)) Up(*free, free->at);
    }

    if (mood_ != Mood::Calm && Chance(0.03)) {
        // A finger the screen already counts as down is reported down again.
        std::array<Finger*, kFingers> held{};
        size_t n = 0;
        for (Finger& f : fingers_)
            if (f.down) held[n++] = &f;
        // The aim is drawn anew, so the same finger can jump from one pad to another without a
        // release.
        if (n > 0) Down(*held[static_cast<size_t>(Between(0, static_cast<int>(n) - 1))], PickAim(), true);
    }
    if (Chance(0.03)) {
        // A release for a finger that is not down: one never seen, or one already lifted.
        Finger stray;
        // While nextId_ is 1 no finger has touched yet, and the range of old ids, 1 to 0, would be
        // empty.
        const bool fresh = Chance(0.5) || nextId_ == 1;
        stray.id = fresh ? nextStrayId_++ : static_cast<int64_t>(Between(1, static_cast<int>(nextId_ - 1)));
        bool stillDown = std::any_of(fingers_.begin(), fingers_.end(),
                                     [&](const Finger& f) { return f.down && f.id == stray.id; });
        // An old id may still belong to a held finger; lifting it here would leave its Finger
        // marked down, so this frame then goes without a stray release.
        if (!stillDown) {
            h_.platform().TouchUp(stray.id, PointOn(nullptr));
            ++counts_.strayUps;
            Note("stray up " + std::to_string(stray.id));
        }
    }
    // Taken after all of the frame's touches, so a finger that came down and lifted within this
    // call is not in the maximum.
    counts_.maxFingers = std::max(counts_.maxFingers, FingersDown());
}

// The storm's own fingers go through Up, so these lifts are counted and logged like the others.
void TouchStorm::LiftAll() {
    for (Finger& f : fingers_)
        if (f.down) Up(f, f.at);
    bots_.LiftAll();
}

int TouchStorm::FingersDown() const {
    return bots_.FingersDown() + static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(),
                                                                [](const Finger& f) { return f.down; }));
}

std::string TouchStorm::RecentLog() const {
    std::string out;
    for (const std::string& l : log_) out += "  " + l + "\n";
    return out;
}

}  // namespace storm
