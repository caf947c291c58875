#pragma once
// A loop of notes: patterns of notes placed at sample offsets round a loop of fixed length, summed in
// a fixed order. It is made as it plays, a window at a time, from the notes themselves: neither the
// loop nor its notes are ever held as samples.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/sound/Synth.h"
#include "engine/audio/AudioClip.h"

namespace art {

class Score {
  public:
    // Notes at offsets, summed in their order added: one bar of one part.
    class Pattern {
      public:
        void Add(int64_t at, const Note& note) { notes_.push_back({at, note}); }

      private:
        friend class Score;
        struct Placed {
            int64_t at;
            Note note;
        };
        std::vector<Placed> notes_;
    };
    using PatternId = uint32_t;

    // `size` samples long.
    explicit Score(int64_t size) : size_(size) {}
    int64_t size() const { return size_; }

    PatternId Add(const Pattern& p);
    // Sums the pattern into the loop from sample `start` on. Each placement wraps round the end, so
    // what rings past the last sample sounds at the start and the loop has no seam.
    void Place(PatternId pattern, int64_t start);
    // A note of its own, summed in as it is (not as a pattern of one).
    void PlaceNote(const Note& note, int64_t start) { Place(Add(Lone(note)), start); }

  private:
    friend class ScoreReader;
    static Pattern Lone(const Note& note) {
        Pattern p;
        p.Add(0, note);
        return p;
    }
    struct Piece {
        const Note* note;  // kept in notes_
        int64_t at;
        int64_t length;
    };
    struct PatternRange {
        uint32_t first;  // into pieces_
        uint32_t count;
        int64_t length;
    };
    struct Placement {
        PatternId pattern;
        int64_t at;           // its start, within the loop
        uint32_t firstSound;  // the placement's notes sound as firstSound, firstSound + 1, ...
    };

    int64_t size_;
    std::set<Note> notes_;  // each distinct note once
    std::vector<Piece> pieces_;
    std::vector<PatternRange> patterns_;
    std::vector<Placement> placements_;
    uint32_t sounds_ = 0;
};

// One reader's state in a score: a few notes in the making and the windows they are summed in. Reading
// on from where the last read ended carries every note on; any other start makes the notes sounding
// there from their own starts up to it. Made once; reading never allocates.
class ScoreReader {
  public:
    explicit ScoreReader(std::shared_ptr<const Score> score);
    ScoreReader(const ScoreReader&) = delete;
    ScoreReader& operator=(const ScoreReader&) = delete;

    static constexpr int64_t kWindow = 1024;
    // Samples [from, from + count) of the loop (within it), at most kWindow of them, into `out`.
    void Render(int64_t from, int64_t count, float* out);
    const Score& score() const { return *score_; }

  private:
    void AddPattern(const Score::Placement& p, int64_t from, int64_t count, float* out);
    void AddPiece(uint32_t sound, const Score::Piece& piece, int64_t from, int64_t count, float* out);
    // The note of `sound` made up to its sample `at`.
    NoteStream& Sounding(uint32_t sound, const Note& note, int64_t at);

    // Enough for every note that sounds in one window (more only costs making some notes again).
    static constexpr size_t kSounding = 32;
    struct Sound {
        uint32_t id = UINT32_MAX;
        uint64_t used = 0;
        std::optional<NoteStream> stream;
    };
    std::shared_ptr<const Score> score_;
    std::array<Sound, kSounding> sounding_{};
    uint64_t uses_ = 0;
    std::array<float, kWindow> sum_{};   // a pattern's notes summed
    std::array<float, kWindow> note_{};  // one note's samples
};

// The score as a clip whose 16-bit samples are made as it plays, scaled so that its largest magnitude
// is `peak` (found by making the whole loop once, a window at a time).
engine::AudioClipPtr MakeScoreClip(std::string name, std::shared_ptr<const Score> score, float peak);

}  // namespace art
