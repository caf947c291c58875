#include "storm/EffectClock.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/App.h"
#include "engine/scene/Scene.h"
#include "engine/time/GameTime.h"

namespace storm {

namespace {

constexpr int64_t kFrame = engine::App::kHeadlessFrameTicks;

bool IsClone(const std::string& name) {
    static const std::string suffix = "(Clone)";
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The outermost template instance an object belongs to, or none.
const engine::GameObject* InstanceOf(const engine::GameObject& o) {
    const engine::GameObject* root = nullptr;
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (IsClone(p->name)) root = p;
    return root;
}

double Seconds(int64_t ticks) { return engine::GameTime::TicksToSeconds(ticks); }

}  // namespace

void EffectClock::Life::Add(int64_t lived) {
    ++ended;
    longest = std::max(longest, lived);
    if (known || variable) return;
    for (int64_t l : lives)
        if (std::llabs(l - lived) <= kFrame) return;
    lives.push_back(lived);
    if (lives.size() > kMaxLives) variable = true;
}

bool EffectClock::Life::Fixed() const { return known || (!variable && ended >= kEndsToLearn); }

int64_t EffectClock::Life::Limit() const {
    // A known life is exact. A learnt one may not have shown every age it can have yet: only a life
    // well past it is a fault, which an effect whose routine was lost reaches soon enough, since it
    // lives for ever.
    if (known) return longest + kFrame;
    return 2 * longest + engine::GameTime::kTicksPerSecond;
}

void EffectClock::Know(const std::string& name, double seconds) {
    Life& life = lives_[name];
    life.known = true;
    life.longest = engine::GameTime::SecondsToTicks(seconds);
}

void EffectClock::SceneChanged() {
    alive_.clear();
    timedObjects_ = 0;
}

size_t EffectClock::Count(const std::string& name) const {
    size_t n = 0;
    for (const auto& [obj, a] : alive_)
        if (a.name == name) ++n;
    return n;
}

void EffectClock::AfterFrame(const engine::Scene& scene, int64_t nowTicks, std::vector<std::string>& broken) {
    for (auto& [obj, a] : alive_) {
        a.seen = false;
        a.objects = 0;
    }
    for (const auto& o : scene.objects()) {
        // Hidden counts as gone: the pads hide their tap effects when their time is up and show the same
        // objects again for a later press, which starts a new life.
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        const engine::GameObject* root = InstanceOf(*o);
        if (!root) continue;
        auto [it, fresh] = alive_.try_emplace(root);
        if (fresh) {
            it->second.name = root->name;
            it->second.born = nowTicks;
        }
        it->second.seen = true;
        ++it->second.objects;
    }

    timedObjects_ = 0;
    for (auto it = alive_.begin(); it != alive_.end();) {
        Alive& a = it->second;
        Life& life = lives_[a.name];
        if (!a.seen) {
            // Gone during this frame: it lived until now.
            life.Add(nowTicks - a.born);
            it = alive_.erase(it);
            continue;
        }
        if (life.Fixed()) {
            const int64_t age = nowTicks - a.born;
            if (age > life.Limit()) {
                std::ostringstream s;
                s << a.name << " has lived " << Seconds(age)
                  << " s of game time; those before it were gone after " << Seconds(life.longest) << " s";
                broken.push_back(s.str());
            }
            timedObjects_ += a.objects;
        }
        ++it;
    }
}

std::string EffectClock::Describe() const {
    std::ostringstream s;
    bool first = true;
    for (const auto& [name, life] : lives_) {
        if (!life.Fixed()) continue;
        s << (first ? "" : ", ") << name << " " << Seconds(life.longest) << " s x" << life.ended;
        first = false;
    }
    return first ? "none" : s.str();
}

}  // namespace storm
