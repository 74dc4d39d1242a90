#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <vorbis/vorbisenc.h>

#include <cmath>

#include "platform/Sound.h"

namespace {

void le16(std::string& s, int v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
void le32(std::string& s, uint32_t v) { le16(s, int(v & 0xFFFF)), le16(s, int(v >> 16)); }

std::string wav(int format, int channels, int bits, uint32_t dataBytes, size_t actualBytes) {
    std::string fmt;
    le16(fmt, format), le16(fmt, channels), le32(fmt, 22050);
    le32(fmt, uint32_t(22050 * channels * bits / 8)), le16(fmt, channels * bits / 8), le16(fmt, bits);
    std::string s = "RIFF";
    le32(s, uint32_t(4 + 8 + fmt.size() + 8 + actualBytes));
    s += "WAVEfmt ";
    le32(s, uint32_t(fmt.size()));
    s += fmt + "data";
    le32(s, dataBytes);
    for (size_t i = 0; i < actualBytes; ++i) s += char((i * 37) & 0xFF);
    return s;
}

// The same with a long chunk of notes before the samples, as some editors
// write: the file's head alone does not reach its "data" chunk.
std::string wavWithNotes(size_t noteBytes) {
    std::string s = wav(1, 1, 16, 4000, 4000);
    std::string notes = "LIST";
    le32(notes, uint32_t(noteBytes));
    notes += std::string(noteBytes, 'n');
    const size_t data = s.find("data");
    s.insert(data, notes);
    return s;
}

// A short Ogg Vorbis sine tone made with the reference encoder.
std::string oggTone(int channels, int frames, int rate = 22050) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) return {};
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    std::string out;
    ogg_page og;
    ogg_packet op, oc, ocode;
    vorbis_analysis_headerout(&vd, &vc, &op, &oc, &ocode);
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &oc);
    ogg_stream_packetin(&os, &ocode);
    auto page = [&] { out.append(reinterpret_cast<char*>(og.header), size_t(og.header_len));
                      out.append(reinterpret_cast<char*>(og.body), size_t(og.body_len)); };
    while (ogg_stream_flush(&os, &og)) page();
    float** buf = vorbis_analysis_buffer(&vd, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = 0.5f * std::sin(i * 0.1f);
    vorbis_analysis_wrote(&vd, frames);
    vorbis_analysis_wrote(&vd, 0);
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &op)) {
            ogg_stream_packetin(&os, &op);
            while (ogg_stream_pageout(&os, &og)) page();
        }
    }
    while (ogg_stream_flush(&os, &og)) page();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

class PlatformSound : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/furbel-snd-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        StopAllChannels();
        std::filesystem::remove_all(dir);
    }
    UString file(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
        return fromUtf8(dir + "/" + name);
    }
    std::string dir;
};

}  // namespace

TEST_F(PlatformSound, FilesAreRecognisedByContent) {
    struct Case { const char* name; std::string bytes; bool loads; };
    const Case cases[] = {
        {"mono16.ogg", wav(1, 1, 16, 4000, 4000), true},  // the name does not matter
        {"stereo8.wav", wav(1, 2, 8, 2000, 2000), true},
        {"float.wav", wav(3, 1, 32, 800, 800), true},
        {"cut.wav", wav(1, 1, 16, 100000, 500), true},   // truncated data: what is there plays
        {"notes.wav", wavWithNotes(10000), true},
        {"adpcm.wav", wav(2, 1, 4, 500, 500), false},
        {"six.wav", wav(1, 6, 16, 600, 600), false},
        {"tone.ogg", oggTone(2, 8000), true},
        {"tone.wav", oggTone(1, 4000), true},
        {"fake.ogg", "OggS and then nothing that decodes", false},
        {"text.wav", "hello", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadSound(file(c.name, c.bytes)) != nullptr, c.loads) << c.name;
    EXPECT_FALSE(LoadSound(u"/nonexistent/sound.wav"));
}

// Each case runs in a fresh process, where OpenAL first reads which
// backend it may use: none at all, or the silent mixer of OpenAL Soft. The
// device is opened by the first load, or by a thread started before it
// (`ahead`, as start-up does).
void channelChecks(const char* backend, bool expectDevice, bool ahead) {
    setenv("ALSOFT_DRIVERS", backend, 1);
    if (ahead) OpenSoundAhead();
    char tmpl[] = "/tmp/furbel-snd-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/loop.ogg", std::ios::binary) << oggTone(1, 22050);
    TSoundPtr loop = LoadSound(fromUtf8(dir + "/loop.ogg"), true);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(loop);
    EXPECT_EQ(SoundAvailable(), expectDevice);
    EXPECT_EQ(PlaySound(nullptr), 0);
    EXPECT_FALSE(ChannelPlaying(0));
    TChannel a = PlaySound(loop, 0.5f);
    TChannel b = CueSound(loop);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    SetChannelVolume(a, 2.0f);  // clamped, never an error
    // Without a device nothing reports playing; with one, a looping sound
    // plays, and paused or cued counts as playing.
    EXPECT_EQ(ChannelPlaying(a), expectDevice);
    EXPECT_EQ(ChannelPlaying(b), expectDevice);
    PauseChannel(a);
    EXPECT_EQ(ChannelPlaying(a), expectDevice);
    ResumeChannel(a);
    ResumeChannel(b);
    EXPECT_EQ(ChannelPlaying(b), expectDevice);
    StopChannel(a);
    EXPECT_FALSE(ChannelPlaying(a));
    StopAllChannels();
    EXPECT_FALSE(ChannelPlaying(b));
    PauseChannel(12345);  // unknown channels are ignored
    ResumeChannel(12345);
    StopChannel(12345);
    EXPECT_FALSE(ChannelPlaying(12345));
    // More channels than the device has sources: stopped ones give theirs back.
    for (int i = 0; i < 300; ++i) StopChannel(PlaySound(loop));
    TChannel late = PlaySound(loop);
    EXPECT_EQ(ChannelPlaying(late), expectDevice);
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(PlatformSoundDevice, ChannelsAreSilentWithoutADevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool ahead : {false, true})
        EXPECT_EXIT(channelChecks("no-such-backend", false, ahead), ::testing::ExitedWithCode(0), "") << ahead;
}

TEST(PlatformSoundDevice, ChannelsPlayOnADevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool ahead : {false, true})
        EXPECT_EXIT(channelChecks("null", true, ahead), ::testing::ExitedWithCode(0), "") << ahead;
}

// WAV sounds become buffers when first played. Ogg sounds play as they decode, a quarter of a second a buffer at 44.1 kHz
// stereo: a two-second tone outlasts the buffers first queued, a looping one
// goes on, and one left unfed while the game was busy plays again once fed.
void streamChecks() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    char tmpl[] = "/tmp/furbel-snd-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/tone.ogg", std::ios::binary) << oggTone(2, 88200, 44100);
    for (const char* name : {"/beep.wav", "/gone.wav"})
        std::ofstream(dir + name, std::ios::binary) << wav(1, 1, 16, 44100, 44100);
    TSoundPtr once = LoadSound(fromUtf8(dir + "/tone.ogg"));
    TSoundPtr loop = LoadSound(fromUtf8(dir + "/tone.ogg"), true);
    TSoundPtr beep = LoadSound(fromUtf8(dir + "/beep.wav")), gone = LoadSound(fromUtf8(dir + "/gone.wav"));
    ASSERT_TRUE(once && loop && beep && gone && SoundAvailable());
    // A WAV file is read at its first play: one gone by then stays silent.
    EXPECT_TRUE(ChannelPlaying(PlaySound(beep)));
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(ChannelPlaying(PlaySound(gone)));
    EXPECT_TRUE(ChannelPlaying(PlaySound(beep))) << "its buffer is kept";
    // The mixer runs on its own thread, as fast as the machine lets it: wait
    // for what it has played, with a limit only a hang reaches.
    const auto feedUntil = [](const std::function<bool()>& done, bool fed) {
        for (int i = 0; i < 6000 && !done(); ++i) {
            if (fed) UpdateSoundStreams();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    };
    TChannel a = PlaySound(once), b = PlaySound(loop);
    const long first = ChannelProgress(a).queued;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 88200) << "a stream queues less than the whole tone";
    EXPECT_TRUE(feedUntil([&] { return ChannelProgress(a).played > first; }, true));
    EXPECT_TRUE(ChannelPlaying(a)) << "refilled past its first buffers";
    EXPECT_TRUE(feedUntil([&] { return ChannelProgress(a).played >= 88200; }, true));
    EXPECT_EQ(ChannelProgress(a).queued, 88200) << "the whole tone, once";
    EXPECT_TRUE(feedUntil([&] { return !ChannelPlaying(a); }, true)) << "ended with the tone";
    EXPECT_TRUE(ChannelPlaying(b));
    EXPECT_GT(ChannelProgress(b).queued, 88200) << "a loop starts over";
    // Unfed, the loop plays what it holds and its source runs dry.
    EXPECT_TRUE(feedUntil([&] { auto p = ChannelProgress(b); return p.played >= p.queued; }, false));
    EXPECT_TRUE(ChannelPlaying(b)) << "a dry source is no end";
    const long dry = ChannelProgress(b).played;
    EXPECT_TRUE(feedUntil([&] { return ChannelProgress(b).played > dry; }, true)) << "fed again, it plays on";
    EXPECT_TRUE(ChannelPlaying(b));
    StopChannel(b);
    UpdateSoundStreams();
    EXPECT_FALSE(ChannelPlaying(b));
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(PlatformSoundDevice, OggSoundsPlayAsTheyDecode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(streamChecks(), ::testing::ExitedWithCode(0), "");
}
