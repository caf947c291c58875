#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
TweenManager& Mgr() { return Engine::Get().tweens; }
}  // namespace

Tweener& Tween::LocalMove(GameObject& obj, Vec3 end, float seconds) {
    Transform* t = &obj.transform();
    return Mgr().Add<ValueTweener<Vec3>>(
        &obj, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end, seconds);
}

Tweener& Tween::Scale(GameObject& obj, Vec3 end, float seconds) {
    Transform* t = &obj.transform();
    return Mgr().Add<ValueTweener<Vec3>>(
        &obj, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, seconds);
}

Tweener& Tween::Fade(Image& image, float alpha, float seconds) {
    Image* im = &image;
    return Mgr().Add<ValueTweener<float>>(
        &image.gameObject(), [im] { return im->color.a; }, [im](float a) { im->color.a = a; }, alpha,
        seconds);
}

Tweener& Tween::Fade(CanvasGroup& group, float alpha, float seconds) {
    CanvasGroup* g = &group;
    return Mgr().Add<ValueTweener<float>>(
        &group.gameObject(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
}

Tweener& Tween::To(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float end,
                   float seconds) {
    return Mgr().Add<ValueTweener<float>>(owner, std::move(get), std::move(set), end, seconds);
}

Sequence& Tween::CreateSequence(GameObject* owner) { return Mgr().Add<Sequence>(owner); }

Sequence& Sequence::Append(Tweener& t) {
    int64_t end = 0;
    for (auto& i : items_) end = std::max(end, i.start + (i.tween ? i.tween->DurationTicks() : 0));
    lastStart_ = end;
    items_.push_back({end, Mgr().Adopt(t), nullptr});
    durationTicks_ = std::max(durationTicks_, end + t.DurationTicks());
    return *this;
}

Sequence& Sequence::Join(Tweener& t) {
    items_.push_back({lastStart_, Mgr().Adopt(t), nullptr});
    durationTicks_ = std::max(durationTicks_, lastStart_ + t.DurationTicks());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    durationTicks_ += GameTime::SecondsToTicks(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    items_.push_back({durationTicks_, nullptr, std::move(fn)});
    return *this;
}

void Sequence::Apply(float t) {
    int64_t now = static_cast<int64_t>(static_cast<double>(t) * static_cast<double>(durationTicks_) + 0.5);
    for (auto& item : items_) {
        if (item.done || now < item.start) continue;
        if (item.callback) {
            item.done = true;
            item.callback();
            continue;
        }
        // Each child moves to its own place on the timeline, reading its start value when it first runs.
        int64_t childNow = now - item.start;
        int64_t step = childNow - item.tween->elapsed_;
        if (item.tween->Advance(step < 0 ? 0 : step)) item.done = true;
    }
}

std::shared_ptr<Tweener> TweenManager::Adopt(Tweener& t) {
    // A sequence takes tweens as they are made, so the one sought is nearly always among the last.
    auto it = std::find_if(tweens_.rbegin(), tweens_.rend(), [&](auto& p) { return p.get() == &t; });
    if (it == tweens_.rend()) return {};
    auto owned = *it;
    Untarget(*owned);
    tweens_.erase(std::next(it).base());
    return owned;
}

void TweenManager::Untarget(const Tweener& t) {
    if (!t.target()) return;
    auto it = targeted_.find(t.target());
    if (it != targeted_.end() && --it->second == 0) targeted_.erase(it);
}

void TweenManager::EraseInactive() {
    // In place and in order, as std::erase_if would; those taken out are retired, not destroyed, while
    // the tweens move on (one of them may be the very tween whose step got here).
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->IsActive()) {
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
            continue;
        }
        Untarget(*tweens_[i]);
        retired_.push_back(std::move(tweens_[i]));
    }
    tweens_.resize(kept);
    if (advancing_ == 0) retired_.clear();
}

void TweenManager::Advance() {
    const int64_t dt = time_.frameScaledTicks();
    // Every tween moves on in the order it was made (the later of two on one value wins, as ever); the
    // callbacks of those that ended run afterwards in the order they ended, so that after a long frame
    // (a stall) a short tween made late still reports before a long one made early. A tween taken out
    // of the list meanwhile (a setter or a callback kills it) is retired, so every tween of the frame
    // lives until all have moved on and every callback has run.
    struct Ended {
        int64_t left;
        std::function<void()> callback;
    };
    std::vector<Ended> ended;
    ++advancing_;
    // Tweens live wherever they were made: the next few are fetched while this one moves on.
    constexpr size_t kAhead = 8;
    std::function<void()> callback;
    size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        if (i + kAhead < tweens_.size()) __builtin_prefetch(tweens_[i + kAhead].get());
        // Halfway there, the tween is at hand: its target's transform, which most setters write.
        if (i + kAhead / 2 < tweens_.size())
            if (GameObject* target = tweens_[i + kAhead / 2]->target())
                __builtin_prefetch(&target->transform());
        Tweener* t = tweens_[i].get();
        const int64_t left = t->RemainingTicks();
        t->Advance(dt, &callback);
        if (callback) {
            ended.push_back({left, std::move(callback)});
            callback = nullptr;
        }
    }
    std::stable_sort(ended.begin(), ended.end(),
                     [](const Ended& a, const Ended& b) { return a.left < b.left; });
    for (Ended& e : ended) e.callback();
    EraseInactive();
    if (--advancing_ == 0) retired_.clear();
}

void TweenManager::KillTarget(const GameObject* target) {
    if (!targeted_.contains(target)) return;
    for (auto& t : tweens_)
        if (t->target() == target) t->Kill();
    EraseInactive();
}

void TweenManager::KillTargets(std::vector<const GameObject*> targets) {
    std::erase_if(targets, [this](const GameObject* o) { return !targeted_.contains(o); });
    if (targets.empty()) return;
    std::sort(targets.begin(), targets.end());
    for (auto& t : tweens_)
        if (t->target() && std::binary_search(targets.begin(), targets.end(), t->target())) t->Kill();
    EraseInactive();
}

}  // namespace engine
