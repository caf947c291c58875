#include "art/sound/Score.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/BackgroundTask.h"

namespace art {

Score::PatternId Score::Add(const Pattern& p) {
    PatternRange range{static_cast<uint32_t>(pieces_.size()), static_cast<uint32_t>(p.notes_.size()), 0};
    for (const Pattern::Placed& n : p.notes_) {
        const Note* note = &*notes_.insert(n.note).first;
        const int64_t length = NoteSampleCount(*note);
        pieces_.push_back({note, n.at, length});
        range.length = std::max(range.length, n.at + length);
    }
    patterns_.push_back(range);
    return static_cast<PatternId>(patterns_.size() - 1);
}

void Score::Place(PatternId pattern, int64_t start) {
    if (pattern >= patterns_.size()) throw std::out_of_range("score: no such pattern");
    int64_t at = start % size_;
    if (at < 0) at += size_;
    placements_.push_back({pattern, at, sounds_});
    sounds_ += patterns_[pattern].count;
}

ScoreReader::ScoreReader(std::shared_ptr<const Score> score) : score_(std::move(score)) {}

void ScoreReader::Render(int64_t from, int64_t count, float* out) {
    const Score& score = *score_;
    const int64_t size = score.size_;
    std::fill(out, out + count, 0.f);
    for (const Score::Placement& p : score.placements_) {
        const int64_t length = score.patterns_[p.pattern].length;
        const int64_t at = p.at;
        // Lap m puts pattern samples [m * size - at, (m + 1) * size - at) at loop samples [0, size).
        for (int64_t lap = 0; lap * size - at < length; ++lap) {
            const int64_t first = std::max<int64_t>(0, lap * size - at);  // pattern sample at `lo`
            const int64_t lo = std::max(from, at + first - lap * size);
            const int64_t hi = std::min({from + count, size, at + length - lap * size});
            if (lo >= hi) continue;
            AddPattern(p, lo - at + lap * size, hi - lo, out + (lo - from));
        }
    }
}

// Adds samples [from, from + count) of the placed pattern into `out`, each the sum of its notes in
// their order as one value, as from a buffer of the whole pattern.
void ScoreReader::AddPattern(const Score::Placement& p, int64_t from, int64_t count, float* out) {
    const Score::PatternRange& range = score_->patterns_[p.pattern];
    const Score::Piece* pieces = score_->pieces_.data() + range.first;
    if (range.count == 1) {  // a lone note is its own sum
        AddPiece(p.firstSound, pieces[0], from, count, out);
        return;
    }
    float* __restrict sum = sum_.data();
    std::fill(sum, sum + count, 0.f);
    for (uint32_t k = 0; k < range.count; ++k) AddPiece(p.firstSound + k, pieces[k], from, count, sum);
    for (int64_t i = 0; i < count; ++i) out[i] += sum[i];
}

// Adds the part of the piece's note that lies in pattern samples [from, from + count).
void ScoreReader::AddPiece(uint32_t sound, const Score::Piece& piece, int64_t from, int64_t count,
                           float* out) {
    const int64_t lo = std::max(from, piece.at);
    const int64_t hi = std::min(from + count, piece.at + piece.length);
    if (lo >= hi) return;
    Sounding(sound, *piece.note, lo - piece.at).Render(hi - lo, note_.data());
    const float* __restrict src = note_.data();
    float* __restrict dst = out + (lo - from);
    for (int64_t i = 0; i < hi - lo; ++i) dst[i] += src[i];
}

NoteStream& ScoreReader::Sounding(uint32_t sound, const Note& note, int64_t at) {
    // The sound if it is still here, else the one unused longest.
    Sound* s = &sounding_.front();
    for (Sound& candidate : sounding_) {
        if (candidate.id == sound) {
            s = &candidate;
            break;
        }
        if (candidate.used < s->used) s = &candidate;
    }
    if (s->id != sound) {
        s->id = sound;
        s->stream.emplace(note);
    }
    s->used = ++uses_;
    s->stream->SeekTo(at, note_.data(), kWindow);
    return *s->stream;
}

namespace {

// Each reader turns the score's samples into 16-bit ones through a window of its own.
class ScoreCursor final : public engine::SampleCursor {
  public:
    ScoreCursor(std::shared_ptr<const Score> score, float gain) : reader_(std::move(score)), gain_(gain) {}
    void Read(int64_t from, int64_t count, int16_t* out) override {
        for (int64_t done = 0; done < count;) {
            const int64_t n = std::min(count - done, ScoreReader::kWindow);
            reader_.Render(from + done, n, window_.data());
            for (int64_t i = 0; i < n; ++i) out[done + i] = engine::AudioClip::ToPcm16(window_[i] * gain_);
            done += n;
        }
    }

  private:
    ScoreReader reader_;
    float gain_;
    std::array<float, ScoreReader::kWindow> window_{};
};

class ScoreGenerator final : public engine::SampleGenerator {
  public:
    ScoreGenerator(std::shared_ptr<const Score> score, float gain) : score_(std::move(score)), gain_(gain) {}
    std::unique_ptr<engine::SampleCursor> NewCursor() const override {
        return std::make_unique<ScoreCursor>(score_, gain_);
    }

  private:
    std::shared_ptr<const Score> score_;
    float gain_;
};

// The largest magnitude of samples [from, to) of the loop.
float LargestMagnitude(const std::shared_ptr<const Score>& score, int64_t from, int64_t to) {
    auto reader = std::make_unique<ScoreReader>(score);
    std::array<float, ScoreReader::kWindow> window;
    float peak = 0;
    for (int64_t at = from; at < to; at += ScoreReader::kWindow) {
        const int64_t count = std::min(ScoreReader::kWindow, to - at);
        reader->Render(at, count, window.data());
        for (int64_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(window[static_cast<size_t>(i)]));
    }
    return peak;
}

// The whole loop's largest magnitude, its parts made at once on threads of their own: the title's first
// frame waits for the sound bank, and this is most of its making. A reader starting within the loop
// makes exactly the samples a reader from the start would, and the largest of the parts' largest is
// the same whatever their order.
float LargestMagnitude(const std::shared_ptr<const Score>& score) {
    constexpr int kParts = 4;
    const int64_t size = score->size();
    auto bound = [size](int part) { return size * part / kParts; };
    float peak = 0;
    engine::MakeInParts<float>(
        kParts, [&](int part) { return LargestMagnitude(score, bound(part), bound(part + 1)); },
        [&](float largest) { peak = std::max(peak, largest); });
    return peak;
}

}  // namespace

engine::AudioClipPtr MakeScoreClip(std::string name, std::shared_ptr<const Score> score, float peak) {
    const float largest = LargestMagnitude(score);
    const float gain = largest > 0 ? peak / largest : 1.f;
    const int64_t frames = score->size();
    return engine::MakeAudioClip(std::move(name), 1, frames,
                                 std::make_shared<ScoreGenerator>(std::move(score), gain));
}

}  // namespace art
