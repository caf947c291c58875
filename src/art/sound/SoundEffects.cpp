/*
 * Synthesizes the game's short sound effects into finished 16-bit mono clips. A recipe function
 * lists timed notes, some of them added through Bell, and passes the list to Render, which mixes
 * and levels them into one float buffer. Two exported functions walk their own tables of clip
 * names and recipes, run each recipe and convert its buffer to a clip. The order of a table is the
 * order of the returned list, so it has to match the effect list it serves.
 */
#include "art/sound/SoundEffects.h"

#include <cmath>

#include "art/sound/Synth.h"

namespace art {

namespace {

// Render brings each mix to this peak before the limit below is applied, so the levels inside a
// recipe only weigh its notes against one another. In a recipe of a single note the level doesn't
// change the loudness.
constexpr float kEffectPeak = 0.7f;  // about -3 dBFS: room for several at once
// Steady square tones sound far louder than chimes of the same peak; their average level is held
// down to this so that no effect shouts over the others.
constexpr float kEffectRmsLimit = 0.22f;

float Midi(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

struct Part {
    float at;  // seconds
    Note note;
};

std::vector<float> Render(const std::vector<Part>& parts) {
    std::vector<float> buffer;
    for (const Part& p : parts) AddNote(buffer, SecondsToSamples(p.at), p.note);
    // Must come before the limit below: normalizing afterwards would lift a quietened effect back
    // to full peak.
    Normalize(buffer, kEffectPeak);
    // The average covers the whole buffer, fading tail included, so a long decay lowers it and a
    // steady tone keeps it high. A steady square wave of peak 0.7 averages about 0.7 and is scaled
    // by 0.22 / 0.7, about 0.31, which brings its peak down to 0.22.
    double sum = 0;
    for (float v : buffer) sum += static_cast<double>(v) * v;
    // For an empty buffer this is 0 / 0, a NaN, which fails the comparison below, so nothing is
    // scaled.
    const auto rms = static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
    if (rms > kEffectRmsLimit)
        for (float& v : buffer) v *= kEffectRmsLimit / rms;
    return buffer;
}

// A struck bar: a soft fundamental with a quicker, quieter inharmonic partial.
void Bell(std::vector<Part>& parts, float at, float hz, float length, float level) {
    parts.push_back({at,
                     {.wave = Wave::Sine,
                      .freq = hz,
                      .duration = length,
                      .attack = 0.002f,
                      .decay = length * 0.35f,
                      .release = 0.03f,
                      .level = level}});
    // The partial starts with the fundamental but lasts half as long and decays about three times
    // faster, so only the strike sounds metallic. For a 1760 Hz bell at level 0.5 it lies at about
    // 4858 Hz with level 0.15.
    parts.push_back({at,
                     {.wave = Wave::Sine,
                      .freq = hz * 2.76f,
                      .duration = length * 0.5f,
                      .attack = 0.001f,
                      .decay = length * 0.12f,
                      .release = 0.02f,
                      .level = level * 0.3f}});
}

std::vector<float> PikoOk() {
    return Render({
        {0.f, {.freq = Midi(84), .duration = 0.05f, .release = 0.008f, .level = 0.5f, .lowpass = 6000}},
        {0.05f,
         {.freq = Midi(91),
          .duration = 0.09f,
          .decay = 0.05f,
          .release = 0.02f,
          .level = 0.5f,
          .lowpass = 6000}},
    });
}

std::vector<float> Fanfare() {
    const Note shortNote{
        .freq = Midi(79), .duration = 0.1f, .release = 0.02f, .level = 0.45f, .lowpass = 5000};
    auto at = [&](float m) {
        Note n = shortNote;
        n.freq = Midi(m);
        return n;
    };
    // Three notes 0.1 seconds apart climb G, C, E, and at 0.3 the top G is held over a lower E and
    // C, with a burst of high noise on the same beat.
    return Render({
        {0.f, at(79)},
        {0.1f, at(84)},
        {0.2f, at(88)},
        {0.3f,
         {.freq = Midi(91),
          .duration = 0.6f,
          .decay = 0.45f,
          .release = 0.15f,
          .level = 0.45f,
          .lowpass = 5000}},
        {0.3f,
         {.wave = Wave::Triangle,
          .freq = Midi(76),
          .duration = 0.6f,
          .decay = 0.5f,
          .release = 0.15f,
          .level = 0.35f}},
        {0.3f,
         {.wave = Wave::Triangle,
          .freq = Midi(72),
          .duration = 0.6f,
          .decay = 0.5f,
          .release = 0.15f,
          .level = 0.35f}},
        {0.3f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.35f,
          .attack = 0.002f,
          .decay = 0.1f,
          .release = 0.05f,
          .level = 0.12f,
          .highpass = 5000}},
    });
}

std::vector<float> Chime(float note) {
    // Sine partials at one, two and three times the pitch, each higher one shorter and quieter, so
    // the tone grows purer as it fades. Note 69 gives 440, 880 and 1320 Hz. The short triangle
    // adds some edge to the strike.
    const float hz = Midi(note);
    return Render({
        {0.f,
         {.wave = Wave::Sine,
          .freq = hz,
          .duration = 0.5f,
          .attack = 0.002f,
          .decay = 0.2f,
          .release = 0.05f,
          .level = 0.5f}},
        {0.f,
         {.wave = Wave::Sine,
          .freq = hz * 2,
          .duration = 0.3f,
          .attack = 0.002f,
          .decay = 0.1f,
          .release = 0.04f,
          .level = 0.2f}},
        {0.f,
         {.wave = Wave::Sine,
          .freq = hz * 3,
          .duration = 0.2f,
          .attack = 0.001f,
          .decay = 0.05f,
          .release = 0.03f,
          .level = 0.1f}},
        {0.f,
         {.wave = Wave::Triangle,
          .freq = hz,
          .duration = 0.1f,
          .attack = 0.001f,
          .decay = 0.03f,
          .release = 0.02f,
          .level = 0.15f}},
    });
}

std::vector<float> Whoosh() {
    // The sweep comes from the filter, not from a pitch: the low-pass opens from 700 to 4500 Hz
    // across the note, while the high-pass at 250 keeps out rumble.
    return Render({
        {0.f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.13f,
          .attack = 0.03f,
          .decay = 0.05f,
          .release = 0.04f,
          .level = 0.6f,
          .lowpass = 700,
          .lowpassEnd = 4500,
          .highpass = 250,
          .seed = 7}},
    });
}

std::vector<float> RisingDing() {
    std::vector<Part> parts{
        {0.f,
         {.freq = Midi(81),
          .freqEnd = Midi(93),
          .duration = 0.06f,
          .release = 0.01f,
          .level = 0.3f,
          .duty = 0.25f,
          .lowpass = 5000}},
    };
    // Starts 5 ms before the slide ends and on the pitch it reaches, 1760 Hz, so the slide runs
    // into the bell without a gap.
    Bell(parts, 0.055f, Midi(93), 0.35f, 0.5f);
    return Render(parts);
}

std::vector<float> FallingBuzz() {
    // Two slightly detuned voices beat against each other, at 3 Hz where they start and 1 Hz where
    // they end, which roughens the fall. Both drop to a third of their pitch.
    return Render({
        {0.f,
         {.freq = 330,
          .freqEnd = 110,
          .duration = 0.32f,
          .decay = 0.25f,
          .release = 0.05f,
          .level = 0.4f,
          .lowpass = 1800}},
        {0.f,
         {.freq = 333,
          .freqEnd = 111,
          .duration = 0.32f,
          .decay = 0.25f,
          .release = 0.05f,
          .level = 0.3f,
          .duty = 0.3f,
          .lowpass = 1800}},
    });
}

std::vector<float> DomeGoal() {
    std::vector<Part> parts;
    const float notes[] = {84, 88, 91, 96};
    // The bells start 80 ms apart and overlap as they ring; the last, an octave above the first,
    // gets 0.6 seconds to close the run.
    for (int i = 0; i < 4; ++i)
        Bell(parts, 0.08f * static_cast<float>(i), Midi(notes[i]), i == 3 ? 0.6f : 0.35f, 0.45f);
    return Render(parts);
}

std::vector<float> Thud(float fromHz, float toHz, float length, float noiseLowpass, uint32_t seed) {
    // Only the tone follows the length; the noise tick at its start stays 40 ms long, so a longer
    // thud doesn't get a longer scrape.
    return Render({
        {0.f,
         {.wave = Wave::Triangle,
          .freq = fromHz,
          .freqEnd = toHz,
          .duration = length,
          .attack = 0.002f,
          .decay = length * 0.4f,
          .release = 0.03f,
          .level = 0.6f}},
        {0.f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.04f,
          .attack = 0.001f,
          .decay = 0.012f,
          .release = 0.01f,
          .level = 0.35f,
          .lowpass = noiseLowpass,
          .seed = seed}},
    });
}

std::vector<float> Clack() {
    return Render({
        {0.f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.035f,
          .attack = 0.0005f,
          .decay = 0.008f,
          .release = 0.01f,
          .level = 0.6f,
          .lowpass = 9000,
          .highpass = 2500,
          .seed = 11}},
        {0.f,
         {.freq = 750,
          .duration = 0.03f,
          .attack = 0.0005f,
          .decay = 0.01f,
          .release = 0.01f,
          .level = 0.35f,
          .lowpass = 3000}},
    });
}

std::vector<float> Kick() {
    return Render({
        {0.f,
         {.wave = Wave::Triangle,
          .freq = 260,
          .freqEnd = 90,
          .duration = 0.1f,
          .attack = 0.001f,
          .decay = 0.04f,
          .release = 0.02f,
          .level = 0.6f}},
        {0.f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.03f,
          .attack = 0.0005f,
          .decay = 0.01f,
          .release = 0.008f,
          .level = 0.45f,
          .lowpass = 2500,
          .seed = 5}},
    });
}

// The short note ends at 0.14 seconds, where the long one and its triangle start. The noise takes
// 0.15 seconds to swell, so it is fullest close to that moment, and it outlasts the notes by about
// 0.3 seconds.
std::vector<float> SoccerCheer() {
    // A swell of crowd noise under a "ta-daa".
    return Render({
        {0.f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.95f,
          .attack = 0.15f,
          .decay = 0.5f,
          .release = 0.3f,
          .level = 0.3f,
          .lowpass = 2800,
          .highpass = 500,
          .seed = 3}},
        {0.02f, {.freq = Midi(79), .duration = 0.12f, .release = 0.02f, .level = 0.35f, .lowpass = 4500}},
        {0.14f,
         {.freq = Midi(84),
          .duration = 0.5f,
          .decay = 0.4f,
          .release = 0.12f,
          .level = 0.35f,
          .lowpass = 4500}},
        {0.14f,
         {.wave = Wave::Triangle,
          .freq = Midi(76),
          .duration = 0.5f,
          .decay = 0.4f,
          .release = 0.12f,
          .level = 0.3f}},
    });
}

std::vector<float> RaceGoal() {
    std::vector<Part> parts;
    for (int i = 0; i < 3; ++i) Bell(parts, 0.12f * static_cast<float>(i), Midi(88), 0.2f, 0.45f);
    Bell(parts, 0.36f, Midi(93), 0.5f, 0.5f);
    return Render(parts);
}

std::vector<float> Pew() {
    return Render({
        {0.f,
         {.freq = 1600,
          .freqEnd = 400,
          .duration = 0.14f,
          .attack = 0.002f,
          .decay = 0.08f,
          .release = 0.03f,
          .level = 0.4f,
          .duty = 0.25f,
          .lowpass = 4000}},
    });
}

std::vector<float> Beep(float note, float length) {
    // The triangle lies an octave under the main voice and has the same length, so the two stop
    // together. The count signals differ in both arguments: note 81 for 0.14 seconds, then 93, an
    // octave higher, for 0.5.
    return Render({
        {0.f, {.freq = Midi(note), .duration = length, .release = 0.03f, .level = 0.4f, .lowpass = 5000}},
        {0.f,
         {.wave = Wave::Triangle,
          .freq = Midi(note - 12),
          .duration = length,
          .release = 0.03f,
          .level = 0.2f}},
    });
}

// Quick Draw: the signal is a sharp high crack with a bright ping, so it cuts through the wait; the
// round's win a quick rising pair of bells; a false start a short low double buzz.
std::vector<float> DrawGo() {
    std::vector<Part> parts{
        {0.f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.06f,
          .attack = 0.001f,
          .decay = 0.02f,
          .release = 0.02f,
          .level = 0.5f,
          .highpass = 1500,
          .seed = 31}},
    };
    Bell(parts, 0.005f, Midi(96), 0.3f, 0.45f);
    return Render(parts);
}

std::vector<float> DrawWin() {
    std::vector<Part> parts;
    // The bells start 80 ms apart and the first two last 160, so each is still sounding when the
    // next strikes.
    Bell(parts, 0.f, Midi(84), 0.16f, 0.4f);
    Bell(parts, 0.08f, Midi(88), 0.16f, 0.4f);
    Bell(parts, 0.16f, Midi(91), 0.4f, 0.5f);
    return Render(parts);
}

std::vector<float> DrawFoul() {
    std::vector<Part> parts;
    // Each buzz lasts 90 ms and the second starts at 110; the 20 ms of silence between keeps them
    // from merging into one.
    for (int i = 0; i < 2; ++i)
        parts.push_back({0.11f * static_cast<float>(i),
                         {.freq = 160,
                          .freqEnd = 120,
                          .duration = 0.09f,
                          .attack = 0.002f,
                          .release = 0.02f,
                          .level = 0.4f,
                          .duty = 0.3f,
                          .lowpass = 1800}});
    return Render(parts);
}

// Sumo Ring.

std::vector<float> SumoOut() {
    // A disc sliding off the ring: a falling slide-whistle over a puff of sand.
    return Render({
        {0.f,
         {.wave = Wave::Triangle,
          .freq = Midi(84),
          .freqEnd = Midi(64),
          .duration = 0.36f,
          .attack = 0.005f,
          .decay = 0.25f,
          .release = 0.06f,
          .level = 0.45f}},
        {0.f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.18f,
          .attack = 0.01f,
          .decay = 0.12f,
          .release = 0.05f,
          .level = 0.2f,
          .lowpass = 1800,
          .seed = 29}},
    });
}

std::vector<float> SumoBout() {
    // The bout is won: a wooden clap and two drum-like low notes.
    std::vector<Part> parts{
        {0.f,
         {.wave = Wave::Noise,
          .freq = 0,
          .duration = 0.05f,
          .attack = 0.0005f,
          .decay = 0.03f,
          .release = 0.01f,
          .level = 0.45f,
          .lowpass = 3500,
          .highpass = 800,
          .seed = 31}},
        {0.06f, {.freq = Midi(60), .duration = 0.12f, .release = 0.03f, .level = 0.3f, .lowpass = 3000}},
        {0.2f,
         {.freq = Midi(67),
          .duration = 0.3f,
          .decay = 0.25f,
          .release = 0.08f,
          .level = 0.32f,
          .lowpass = 3000}},
    };
    // Struck with the second low note and an octave above it, so the two are heard as one brighter
    // note.
    Bell(parts, 0.2f, Midi(79), 0.35f, 0.3f);
    return Render(parts);
}

}  // namespace

std::vector<engine::AudioClipPtr> SynthesizeEffects() {
    struct Recipe {
        const char* name;
        // A plain function pointer, which lets the table be built at compile time; the lambdas
        // below convert to it because they capture nothing.
        std::vector<float> (*make)();
    };
    // The rows must fill all kEffectCount places in the order of the game's list. Too many fail to
    // compile, but a missing one would compile and leave a null make, which the loop below would
    // call.
    static constexpr Recipe kRecipes[kEffectCount] = {
        {"SE_PIKO_OK", &PikoOk},
        {"SE_RISULT", &Fanfare},
        {"SE_COLOR_R", [] { return Chime(69); }},  // Red a fifth below Blue
        {"SE_COLOR_B", [] { return Chime(76); }},
        {"SE_SPEED_TAP", &Whoosh},
        {"SE_SPEED_GOOD", &RisingDing},
        {"SE_SPEED_BAD", &FallingBuzz},
        {"SE_DOME_GOAL", &DomeGoal},
        {"SE_DOME_WALL", [] { return Thud(180, 70, 0.12f, 600, 21); }},
        {"SE_DOME_FLIPPER", &Clack},
        {"SE_SOCCER_GOAL", &SoccerCheer},
        {"SE_SOCCER_WALL", [] { return Thud(140, 55, 0.14f, 400, 23); }},
        {"SE_SOCCER_PLAYER", &Kick},
        {"SE_RACE_GOAL", &RaceGoal},
        {"SE_DARTS_SHOT", &Pew},
        {"SE_COUNT", [] { return Beep(81, 0.14f); }},
        {"SE_COUNT_START", [] { return Beep(93, 0.5f); }},
        // Quick Draw
        {"SE_DRAW_GO", &DrawGo},
        {"SE_DRAW_WIN", &DrawWin},
        {"SE_DRAW_FOUL", &DrawFoul},
        // Sumo Ring
        {"SE_SUMO_OUT", &SumoOut},
        {"SE_SUMO_BOUT", &SumoBout},
    };
    std::vector<engine::AudioClipPtr> clips;
    clips.reserve(kEffectCount);
    // Kept as 16-bit PCM, the precision they are heard and exported at.
    for (const Recipe& r : kRecipes)
        clips.push_back(engine::MakeAudioClip(r.name, 1, engine::ToPcm16(r.make())));
    return clips;
}

// ---------------------------------------------------------------------------------------------------
// Party effects: sounds of the features around the matches (the cup). A list of their own, apart from
// the game's effect list above, whose order and contents stay as they are.

namespace {

// The cup's fanfare: a rising call of brass-like squares over a triangle bass, then a held chord with
// bells on top; longer and grander than a match's result.
std::vector<float> CupFanfare() {
    std::vector<Part> parts;
    auto brass = [&](float at, float note, float length) {
        parts.push_back({at,
                         {.freq = Midi(note),
                          .duration = length,
                          .attack = 0.01f,
                          .decay = length * 0.6f,
                          .release = 0.05f,
                          .level = 0.4f,
                          .duty = 0.3f,
                          .lowpass = 4200}});
    };
    // Rows are start in seconds, MIDI note and length. The three repeated notes last 0.12 seconds
    // at a spacing of 0.14, and the 20 ms gaps let each be heard as a new one.
    const float call[][3] = {{0.f, 72, 0.12f},  {0.14f, 72, 0.12f}, {0.28f, 72, 0.12f},
                             {0.42f, 77, 0.3f}, {0.74f, 81, 0.14f}, {0.9f, 84, 0.7f}};
    for (const auto& n : call) brass(n[0], n[1], n[2]);
    for (float note : {65.f, 69.f, 72.f})
        parts.push_back({0.9f,
                         {.wave = Wave::Triangle,
                          .freq = Midi(note),
                          .duration = 0.9f,
                          .decay = 0.6f,
                          .release = 0.2f,
                          .level = 0.3f}});
    // The bass enters with the call's first higher note, an octave below the chord's lowest, and
    // lasts from 0.42 to 1.72 seconds, which ties the call to the chord.
    parts.push_back(
        {0.42f,
         {.wave = Wave::Triangle, .freq = Midi(53), .duration = 1.3f, .release = 0.2f, .level = 0.35f}});
    // The bells step down three semitones at a time, from 96 to 87. The last starts at 1.2 seconds
    // and ends at 1.6, together with the held call note.
    for (int i = 0; i < 4; ++i)
        Bell(parts, 0.9f + 0.1f * static_cast<float>(i), Midi(96 - 3.f * i), 0.4f, 0.3f);
    return Render(parts);
}

}  // namespace

std::vector<engine::AudioClipPtr> SynthesizePartyEffects() {
    struct Recipe {
        const char* name;
        std::vector<float> (*make)();
    };
    // Has a count of its own, so a row added here doesn't move an index in the game's list. Rows
    // and count must agree here too, or an empty row would be called.
    static constexpr Recipe kRecipes[kPartyEffectCount] = {
        {"SE_CUP_FANFARE", &CupFanfare},
    };
    std::vector<engine::AudioClipPtr> clips;
    for (const Recipe& r : kRecipes)
        clips.push_back(engine::MakeAudioClip(r.name, 1, engine::ToPcm16(r.make())));
    return clips;
}

}  // namespace art
