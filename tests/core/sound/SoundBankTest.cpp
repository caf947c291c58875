// The synthesized sounds: one clip per effect in the game's order, levels that never clip, lengths
// that suit, a seamless music loop; and the WAV export.
#include "art/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "art/sound/SoundExport.h"
#include "core/sound/SoundTypes.h"

namespace {

constexpr int kRate = engine::AudioClip::kSampleRate;

// Every sample of a mono clip, read as a range (a generated clip makes each afresh).
std::vector<float> Samples(const engine::AudioClip& c) {
    std::vector<int16_t> pcm(static_cast<size_t>(c.frames()));
    c.ReadPcm16(0, c.frames(), pcm.data());
    std::vector<float> s(pcm.size());
    std::transform(pcm.begin(), pcm.end(), s.begin(), &engine::AudioClip::FromPcm16);
    return s;
}

float Peak(const engine::AudioClip& c) {
    float p = 0;
    for (float s : Samples(c)) p = std::max(p, std::fabs(s));
    return p;
}

double Rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(SoundBank, OneEffectPerNameInTheGamesOrder) {
    const art::SoundBank& bank = art::SoundBank::Get();
    ASSERT_EQ(bank.Effects().size(), static_cast<size_t>(kSeCount));
    for (int i = 0; i < kSeCount; ++i) EXPECT_EQ(bank.Effects()[static_cast<size_t>(i)]->name(), kSeNames[i]);
    ASSERT_EQ(bank.Music().size(), 1u);
    EXPECT_EQ(bank.Music()[BGM_MAIN]->name(), "BGM_MAIN");
    EXPECT_EQ(&art::SoundBank::Get(), &bank) << "made once per process";
}

TEST(SoundBank, TheCupFanfareIsAPartyEffectApartFromTheGamesList) {
    const art::SoundBank& bank = art::SoundBank::Get();
    ASSERT_EQ(bank.PartyEffects().size(), 1u);
    const auto& fanfare = *bank.PartyEffects()[SE_CUP_FANFARE];
    EXPECT_EQ(fanfare.name(), "SE_CUP_FANFARE");
    for (const auto& clip : bank.Effects()) EXPECT_NE(clip->name(), fanfare.name());
    // Grander than a match's result, still short; never clipping, starting and ending at rest.
    EXPECT_GT(fanfare.length(), bank.Effects()[SE_RISULT]->length());
    EXPECT_LE(fanfare.length(), 2.5f);
    EXPECT_GT(Peak(fanfare), 0.25f);
    EXPECT_LT(Peak(fanfare), 0.8f);
    EXPECT_LT(std::fabs(fanfare.Sample(0, 0)), 1e-3f);
    EXPECT_LT(std::fabs(fanfare.Sample(fanfare.frames() - 1, 0)), 1e-3f);
}

TEST(SoundBank, EffectsAreShortAndNeverClip) {
    for (const auto& clip : art::SoundBank::Get().Effects()) {
        SCOPED_TRACE(clip->name());
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), 0.03f);
        EXPECT_LE(clip->length(), 1.2f);
        const float peak = Peak(*clip);
        EXPECT_GT(peak, 0.25f);
        EXPECT_LT(peak, 0.8f);
        // Starts and ends at rest, so nothing clicks.
        EXPECT_LT(std::fabs(clip->Sample(0, 0)), 1e-3f);
        EXPECT_LT(std::fabs(clip->Sample(clip->frames() - 1, 0)), 1e-3f);
    }
}

TEST(SoundBank, RedAndBlueChimesDiffer) {
    const auto& fx = art::SoundBank::Get().Effects();
    EXPECT_FALSE(std::ranges::equal(fx[SE_COLOR_R]->pcm16Samples(), fx[SE_COLOR_B]->pcm16Samples()));
}

TEST(SoundBank, MusicLoopsSeamlessly) {
    const engine::AudioClip& music = *art::SoundBank::Get().Music()[BGM_MAIN];
    EXPECT_EQ(music.channels(), 1);
    // 16 bars of 4 beats at 120 beats per minute.
    EXPECT_FLOAT_EQ(music.length(), 32.f);
    EXPECT_LT(Peak(music), 0.8f);

    // Every bar starts alike (a kick on the one), so the step from the last sample to the first must
    // look like the step into any other bar; cutting off the notes that ring past the end would jump.
    const std::vector<float> s = Samples(music);
    const size_t bar = s.size() / 16;
    float barSteps = 0;
    for (size_t b = 1; b < 16; ++b) barSteps = std::max(barSteps, std::fabs(s[b * bar] - s[b * bar - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), 2 * barSteps) << "largest step into a bar " << barSteps;
    // Notes ringing at the end go on at the start: the sound does not die away into the loop point.
    const size_t window = kRate / 50;
    EXPECT_GT(Rms(s, s.size() - window, window), 0.02);
    EXPECT_GT(Rms(s, 0, window), 0.02);
}

uint32_t Le32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}
uint16_t Le16(const std::vector<char>& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

TEST(SoundExport, WritesEverySoundAsSixteenBitWav) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("tp_sound_export_" + std::to_string(getpid())) / "nested";
    std::filesystem::remove_all(dir.parent_path());
    std::string messages;
    ASSERT_TRUE(art::ExportSounds(dir.string(), messages)) << messages;
    EXPECT_TRUE(messages.empty());

    std::vector<engine::AudioClipPtr> all = art::SoundBank::Get().Effects();
    all.push_back(art::SoundBank::Get().Music()[BGM_MAIN]);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}),
              static_cast<ptrdiff_t>(all.size()));
    for (const auto& clip : all) {
        SCOPED_TRACE(clip->name());
        std::ifstream in(dir / (clip->name() + ".wav"), std::ios::binary);
        const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::string(b.data(), 4), "RIFF");
        EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
        EXPECT_EQ(Le32(b, 4), b.size() - 8);
        EXPECT_EQ(Le16(b, 20), 1);  // PCM
        EXPECT_EQ(Le16(b, 22), 1);  // mono
        EXPECT_EQ(Le32(b, 24), static_cast<uint32_t>(kRate));
        EXPECT_EQ(Le16(b, 34), 16);
        EXPECT_EQ(std::string(b.data() + 36, 4), "data");
        ASSERT_EQ(Le32(b, 40), static_cast<uint32_t>(clip->frames() * 2));
        ASSERT_EQ(b.size(), 44 + static_cast<size_t>(clip->frames()) * 2);
        for (int64_t i = 0; i < clip->frames(); i += 997) {
            const auto v = static_cast<int16_t>(Le16(b, 44 + static_cast<size_t>(i) * 2));
            ASSERT_NEAR(v / 32767.0, clip->Sample(i, 0), 1.0 / 32767) << "frame " << i;
        }
    }
    std::filesystem::remove_all(dir.parent_path());
}

TEST(SoundExport, SaysWhyItCannotWrite) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("tp_sound_export_file_" + std::to_string(getpid()));
    std::ofstream(file) << "not a folder";
    std::string messages;
    EXPECT_FALSE(art::ExportSounds((file / "sounds").string(), messages));
    EXPECT_NE(messages.find((file / "sounds").string()), std::string::npos) << messages;
    std::filesystem::remove(file);
}

}  // namespace
