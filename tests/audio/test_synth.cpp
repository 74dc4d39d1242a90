// The synthesiser: files it writes read back as written, loops wrap, levels
// land where asked, and the recipes' note lists are parsed or refused.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "synth/TAudioFile.h"
#include "synth/TBuffer.h"
#include "synth/TSong.h"

namespace {

std::string tmp(const char* name) { return testing::TempDir() + name; }

TBuffer tone(int rate, int channels, double secs, double hz, float level) {
    TBuffer b = TBuffer::seconds(rate, channels, secs);
    for (size_t i = 0; i < b.frames(); ++i)
        for (int c = 0; c < channels; ++c) b.at(i, c) = level * float(std::sin(2 * M_PI * hz * double(i) / rate + c));
    return b;
}

TEST(SynthFiles, WavAndOggReadBackWithTheirShape) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        TBuffer b = tone(22050, channels, 0.5, 440, 0.5f);
        b.at(0, 0) = 1.7f;  // out of range: clamped, not wrapped round
        ASSERT_TRUE(writeWav(tmp("t.wav"), b));
        TBuffer w;
        ASSERT_TRUE(readWav(tmp("t.wav"), w));
        EXPECT_EQ(w.rate, 22050);
        EXPECT_EQ(w.channels, channels);
        ASSERT_EQ(w.frames(), b.frames());
        EXPECT_GT(w.at(0, 0), 0.99f);
        for (size_t i = 1; i < b.data.size(); ++i) ASSERT_NEAR(w.data[i], b.data[i], 3.0f / 32768) << i;

        ASSERT_TRUE(writeOgg(tmp("t.ogg"), b, 0.3f));
        TBuffer o;
        ASSERT_TRUE(readSound(tmp("t.ogg"), o));
        EXPECT_EQ(o.channels, channels);
        EXPECT_EQ(o.frames(), b.frames()) << "a loop must keep its exact length";
        EXPECT_NEAR(o.rms(), b.rms(), 0.05f * b.rms());
    }
    TBuffer none;
    EXPECT_FALSE(readSound(tmp("missing.wav"), none));
}

TEST(SynthBuffer, MixWrapsRoundALoopOrCutsAOneShot) {
    struct Case { long start; bool wrap; std::vector<float> expect; };
    const Case cases[] = {
        {3, true, {3, 0, 0, 1, 2}},
        {3, false, {0, 0, 0, 1, 2}},
        {-1, true, {2, 3, 0, 0, 1}},
        {-1, false, {2, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TBuffer b(100, 1, 5);
        b.mix({1, 2, 3}, c.start, 1.0f, c.wrap);
        EXPECT_EQ(b.data, c.expect) << c.start << (c.wrap ? " wrapped" : " cut");
    }
    TBuffer st(100, 2, 2);
    st.mix({1}, 1, 0.25f, 0.75f, false);
    EXPECT_EQ(st.data, (std::vector<float>{0, 0, 0.25f, 0.75f}));
}

TEST(SynthBuffer, RmsTargetIsMetWithoutPassingTheCeiling) {
    // A quiet bed with rare loud spikes: scaling to the RMS target alone
    // would push the spikes far past full scale.
    TBuffer b = tone(22050, 1, 1.0, 200, 0.05f);
    for (size_t i = 0; i < b.frames(); i += 2000) b.data[i] = 0.9f;
    b.normalizeRms(0.2f, 0.89f);
    EXPECT_LE(b.peak(), 0.89f);
    EXPECT_NEAR(b.rms(), 0.2f, 0.02f);
}

TEST(SynthSong, ALoopRingsIntoItsOwnStartWithoutASeam) {
    TSong s(120, 4, 2, 22050, 1, 7);
    const int p = s.part(instruments::harp(), 1.0f);
    s.note(p, 7.5, 0.5, 60, 1.0f);  // the last half beat: rings past the end
    TBuffer b = s.render(0.3f, 0.6);
    ASSERT_EQ(b.frames(), size_t(std::lround(4.0 * 22050)));
    float head = 0;
    for (size_t i = 0; i < 2000; ++i) head = std::max(head, std::fabs(b.data[i]));
    EXPECT_GT(head, 0.05f) << "the note's tail did not come round to the start";
    // Played as a loop, the jump from the last sample to the first is no
    // bigger than the signal's own steps.
    float maxStep = 0;
    for (size_t i = 1; i < b.frames(); ++i) maxStep = std::max(maxStep, std::fabs(b.data[i] - b.data[i - 1]));
    EXPECT_LE(std::fabs(b.data.front() - b.data.back()), maxStep);
}

TEST(SynthSong, NoteListsAndChordsParseOrAreRefused) {
    struct P { const char* name; int midi; };
    for (P p : {P{"C4", 60}, P{"A4", 69}, P{"F#4", 66}, P{"Bb3", 58}, P{"C-1", 0}})
        EXPECT_EQ(parsePitch(p.name), p.midi) << p.name;
    for (const char* bad : {"H4", "C", "Cx4", "c4", ""}) EXPECT_THROW(parsePitch(bad), std::invalid_argument) << bad;

    const TChord am = parseChord("Am");
    EXPECT_EQ(am.root, 9);
    EXPECT_EQ(am.intervals, (std::vector<int>{0, 3, 7}));
    for (int centre : {40, 60, 75}) {
        const auto v = parseChord("G7").voicing(centre);
        ASSERT_EQ(v.size(), 4u);
        for (int n : v) EXPECT_TRUE(n >= centre - 6 && n < centre + 6) << n << " around " << centre;
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    }
    EXPECT_THROW(parseChord("Cdim"), std::invalid_argument);

    TSong s(120, 4, 4, 22050, 1, 1);
    const int p = s.part(instruments::flute(), 1);
    // Lengths carry over; "-" holds the note before for one more length.
    EXPECT_DOUBLE_EQ(s.melody(p, 0, "C4:2 D4 - r:1 E4", 1), 8.0);
    for (const char* bad : {"- C4", "C4:0", "C4:x", "C4:1.5.5", "Q4"}) EXPECT_THROW(s.melody(p, 0, bad, 1), std::invalid_argument) << bad;
    // A progression repeats to fill the song and is cut at its end.
    const auto ch = s.progression("C:3 G:3");
    ASSERT_EQ(ch.size(), 2u);
    EXPECT_DOUBLE_EQ(ch[1].beat, 12);
    EXPECT_DOUBLE_EQ(ch[1].beats, 4);
    EXPECT_THROW(s.arpeggio(p, ch, "0 -1 2", 1, 60, 1, 1), std::invalid_argument);
    EXPECT_THROW(s.bassline(p, ch, "R x", 1, 2, 1), std::invalid_argument);
}

}  // namespace
