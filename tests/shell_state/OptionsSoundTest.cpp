// The options file and volume steps, the sound desk's rules (through a
// recording sound service) and the money account.
#include <map>
#include <set>

#include "StateFixture.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TOptions.h"
#include "game/shell/globalSnd.h"

namespace {

// Stands in for the sound service: sounds are tokens named by their path,
// channels numbers; it records every call.
struct TSoundRecorder {
    // One entry per play call. The channel is kept so that a test can match a later stop, pause or
    // resume to the play that started it.
    struct Play {
        std::string path;
        float volume;
        TChannel channel;
    };
    // Keeps each token's int alive as long as the recorder. Without it a freed address could be
    // handed out again, and names, which is keyed by address, would mix up two sounds.
    std::vector<std::shared_ptr<int>> owners;
    std::map<const TSound*, std::string> names;
    std::vector<Play> plays;
    std::vector<TChannel> stops, pauses, resumes;
    std::vector<std::pair<TChannel, float>> volumes;
    // Channels started and not yet stopped. Pausing does not remove a channel, so a paused one
    // still counts as playing.
    std::set<TChannel> live;
    // Starts at 1 so that 0 is never handed out: the environment test reads a channel of 0 as
    // "nothing was started".
    TChannel next = 1;

    // The lambdas hold a pointer to this recorder, so the recorder must outlive its use by
    // globalSnd. Both fixtures put the platform backend back in TearDown, before their rec member
    // is destroyed.
    TSoundBackend backend() {
        TSoundBackend b;
        b.load = [this](UStringView path, bool) -> TSoundPtr {
            // A path with "missing" in it fails to load, which lets a catalogue name a clip that
            // has no sound.
            if (toUtf8(path).find("missing") != std::string::npos) return nullptr;
            owners.push_back(std::make_shared<int>(0));
            // The token shares ownership with the int but carries its address as a TSound pointer.
            // The recorder uses that pointer only as a key and must not dereference it, since no
            // TSound lives there.
            TSoundPtr token(owners.back(), reinterpret_cast<TSound*>(owners.back().get()));
            names[token.get()] = toUtf8(path);
            return token;
        };
        b.play = [this](const TSoundPtr& s, float v) {
            // next is stored here, marked live below and raised only in the return, so all three
            // use the same number.
            plays.push_back({names[s.get()], v, next});
            live.insert(next);
            return next++;
        };
        b.playing = [this](TChannel c) { return live.count(c) > 0; };
        b.stop = [this](TChannel c) { stops.push_back(c), live.erase(c); };
        b.pause = [this](TChannel c) { pauses.push_back(c); };
        b.resume = [this](TChannel c) { resumes.push_back(c); };
        b.setVolume = [this](TChannel c, float v) { volumes.push_back({c, v}); };
        return b;
    }
    // Matches part of the path, so a file name or a folder is enough. The empty check comes first
    // because back() on an empty vector is undefined.
    bool lastPlayed(const std::string& file) const {
        return !plays.empty() && plays.back().path.find(file) != std::string::npos;
    }
};

class SoundDesk : public UserFolderTest {
protected:
    TSoundRecorder rec;
    void SetUp() override {
        UserFolderTest::SetUp();
        globalSnd::reset();
        // The recorder goes in before setup(), so that the sounds the desk loads are its tokens
        // and play can find their paths in names.
        globalSnd::backend = rec.backend();
        gOptions = std::make_shared<TOptions>();
        gOptions->defaultData();
        globalSnd::setup();
    }
    void TearDown() override {
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
        gOptions.reset();
        gCashManager.reset();
        UserFolderTest::TearDown();
    }
};

TEST_F(SoundDesk, SilentSoundVolumeStartsNoEffectBarkOrEnvironment) {
    globalSnd::setupThemes();  // no data/sounds.dat here: only the bark themes
    auto env = std::make_shared<TEnvSoundTheme>();
    env->snds.push_back(std::make_shared<TEnvSound>());
    // The theme gets a sound that did load, so the silence checked below comes from the volume and
    // not from an empty theme.
    env->snds.back()->snd = globalSnd::dzwieki[4];
    gOptions->soundVolume = 0;
    globalSnd::play(5);
    globalSnd::pies_pije();
    globalSnd::showerOn();
    globalSnd::pies_szczeka(globalSnd::getDogSoundTheme(u"SREDNI"));
    globalSnd::playEnv(env);
    globalSnd::playEnvExactly(env);
    EXPECT_TRUE(rec.plays.empty());
    // A click is started and stopped in the same call.
    globalSnd::click();
    ASSERT_EQ(rec.plays.size(), 1u);
    EXPECT_TRUE(rec.lastPlayed("click.wav"));
    EXPECT_EQ(rec.stops, std::vector<TChannel>{rec.plays[0].channel});
}

TEST_F(SoundDesk, VolumesOfEffectsBarksAndLoops) {
    globalSnd::setupThemes();
    gOptions->soundVolume = 0.5f;
    // The cases run in order on one desk and each checks the newest play. The drinking sound must
    // stay last: the shower check after the loop needs its channel still live.
    struct Case {
        std::function<void()> call;
        std::string file;
        float volume;
    } cases[] = {
        {[] { globalSnd::play(0); }, "camera_click.wav", 0.5f},
        {[] { globalSnd::drzwi(); }, "drzwi.wav", 0.5f},
        {[] { globalSnd::pies_szczeka(globalSnd::getDogSoundTheme(u"duzy")); }, "psy/duzy/szczekanie",
         1.0f},  // barks keep the channel's own volume
        {[] { globalSnd::pies_pije(); }, "pies_pije.wav", 0.2f},
    };
    for (const Case& c : cases) {
        c.call();
        ASSERT_TRUE(rec.lastPlayed(c.file)) << c.file;
        EXPECT_FLOAT_EQ(rec.plays.back().volume, c.volume) << c.file;
    }
    // The shower shares the drinking channel: nothing while it plays.
    const size_t before = rec.plays.size();
    globalSnd::showerOn();
    EXPECT_EQ(rec.plays.size(), before);
    // A recorder channel stays live until stop is called on it, so the drinking has to be ended
    // before the second showerOn() can start anything.
    globalSnd::pies_przestalPic();
    globalSnd::showerOn();
    EXPECT_TRUE(rec.lastPlayed("shower_3.wav"));
    EXPECT_EQ(globalSnd::kanalDzwieku, rec.plays.back().channel);
}

TEST_F(SoundDesk, MusicSilencedAndTurnedUpAgainPlays) {
    gOptions->musicVolume = 0;
    // The track is played and stopped rather than paused, so its channel is dead. That is why the
    // next rise in volume has to play it anew instead of resuming it.
    globalSnd::playMusic(2);
    ASSERT_EQ(rec.plays.size(), 1u);
    EXPECT_TRUE(rec.lastPlayed("house.ogg"));
    EXPECT_EQ(rec.stops, std::vector<TChannel>{rec.plays[0].channel});  // stopped at once
    // Turned up from the options: the stopped house track starts anew.
    gOptions->musicVolume = 0.3f;
    globalSnd::setmusicVolume(0.3f);
    ASSERT_EQ(rec.plays.size(), 2u);
    EXPECT_TRUE(rec.lastPlayed("house.ogg"));
    // Down to 0 pauses; up again resumes the same channel.
    globalSnd::setmusicVolume(0);
    EXPECT_EQ(rec.pauses, std::vector<TChannel>{globalSnd::kanalMuzyki});
    // The channel was only paused, so it is still live. The count of plays staying at 2 tells a
    // resume from a restart, and the new volume is set on that same channel.
    globalSnd::setmusicVolume(0.6f);
    EXPECT_EQ(rec.resumes, std::vector<TChannel>{globalSnd::kanalMuzyki});
    EXPECT_EQ(rec.plays.size(), 2u);
    EXPECT_EQ(rec.volumes.back(), std::make_pair(globalSnd::kanalMuzyki, 0.6f));
}

TEST_F(SoundDesk, TurningMusicUpBeforeAnyPlayedStartsTheMenuTrack) {
    gOptions->musicVolume = 0.4f;
    globalSnd::setmusicVolume(0.4f);
    ASSERT_EQ(rec.plays.size(), 1u);
    EXPECT_TRUE(rec.lastPlayed("menu.ogg"));
    // Changing places changes the track only between house and outside.
    globalSnd::changePlaceMusic(true, true);
    EXPECT_EQ(rec.plays.size(), 1u);
    // Equal flags started nothing above, although the menu track was on. When the flags differ,
    // the second one decides the track: false gives outside.ogg, true gives house.ogg.
    globalSnd::changePlaceMusic(true, false);
    EXPECT_TRUE(rec.lastPlayed("outside.ogg"));
    globalSnd::changePlaceMusic(false, true);
    EXPECT_TRUE(rec.lastPlayed("house.ogg"));
}

TEST_F(SoundDesk, EveryPlayPrintsItsVolume) {
    ::testing::internal::CaptureStdout();
    globalSnd::play(7);
    globalSnd::playMusic(0);
    // Both volumes are the defaults from SetUp, printed with nine significant digits: 0.5 is exact
    // in binary, while the float nearest to 0.9 is 0.899999976.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "VOLUME : 0.500000000\nVOLUME : 0.899999976\n");
}

TEST_F(SoundDesk, EnvironmentThemesFromTheCatalogue) {
    const fs::path program = root / "program";
    // zi is the number of themes and s the number of clips in each. The first theme has one clip
    // that loads and one that does not, the second has none.
    write(program / "data" / "sounds.dat",
          "sounds {\n\tzi = 2\n\tz1 {\n\t\tid = \"ogrod\"\n\t\ts = 2\n"
          "\t\ts1 = \"sfx/env/ptaki.wav\"\n\t\ts2 = \"sfx/env/missing.wav\"\n\t}\n"
          "\tz2 {\n\t\tid = \"dom\"\n\t\ts = 0\n\t}\n}\n");
    const std::string was = ProgramFolder();
    SetProgramFolder(program.string());
    globalSnd::setupThemes();
    // The program folder is shared by the whole process, so it is put back before the first
    // assertion that could leave the test early.
    SetProgramFolder(was);

    ASSERT_EQ(globalSnd::envSoundThemes.size(), 2u);
    // The file spells the id "ogrod", so the lookup ignores case. An unknown name gives null, as
    // the "ogromny" check below shows.
    TEnvSoundThemePtr garden = globalSnd::getEnvSoundTheme(u"OGROD");
    ASSERT_TRUE(garden);
    EXPECT_EQ(garden->snds.size(), 2u);  // the missing one stays, without a sound
    EXPECT_FALSE(garden->snds[1]->snd);
    // The theme exists but has no clips, so the random choice must give null instead of reaching
    // into an empty list.
    EXPECT_FALSE(globalSnd::getEnvSoundTheme(u"DOM")->getRandomSound());
    // The catalogue written above holds no bark themes; these three come from setupThemes()
    // itself.
    EXPECT_EQ(globalSnd::dogSoundThemes.size(), 3u);
    EXPECT_FALSE(globalSnd::getDogSoundTheme(u"ogromny"));

    // One clip at a time; a change of place stops it.
    gOptions->soundVolume = 0.5f;
    // One of the two clips has no sound, so a call may leave chn at 0. The loop tries up to 20
    // times and ends at the first channel started.
    for (int i = 0; i < 20 && !garden->chn; ++i) globalSnd::playEnv(garden);
    ASSERT_NE(garden->chn, 0);
    EXPECT_FLOAT_EQ(rec.plays.back().volume, 0.2f);
    const size_t plays = rec.plays.size();
    globalSnd::playEnv(garden);
    EXPECT_EQ(rec.plays.size(), plays);
    globalSnd::clearActSoundTheme();
    // chn keeps its number after the theme is cleared. If it were set to 0 this comparison would
    // fail, because the recorder never gives out 0.
    EXPECT_EQ(rec.stops.back(), garden->chn);
}

TEST_F(SoundDesk, MoneyAndItsHistory) {
    gCashManager = std::make_shared<TCashManager>();
    TCashManager& cash = *gCashManager;
    cash.kasa = 20;
    cash.addCash(-30);
    // The account may go below zero: 20 - 30 = -10. Only income counts in zarobione, so after +50
    // and 0 it reads 50 while kasa reads 40.
    EXPECT_EQ(cash.kasa, -10);
    EXPECT_EQ(cash.zarobione, 0);
    cash.addCash(50);
    cash.addCash(0);
    EXPECT_EQ(cash.kasa, 40);
    EXPECT_EQ(cash.zarobione, 50);
    EXPECT_EQ(rec.plays.size(), 3u);  // the cash sound every time, also for 0
    EXPECT_TRUE(rec.lastPlayed("kasa.wav"));

    // The history holds 500 entries and drops the oldest. The 501st update pushes out the level of
    // day 1, which leaves 2 at the front and 501 at the back.
    for (int day = 1; day <= 501; ++day) {
        cash.kasa = day;
        cash.update();
    }
    ASSERT_EQ(cash.zmiany.size(), 500u);
    EXPECT_EQ(cash.zmiany.front().level, 2);
    EXPECT_EQ(cash.zmiany.back().level, 501);
}

// A second of quiet 16-bit mono PCM.
std::string quietWav() {
    // Appends the lowest bytes of v, low byte first as WAV requires: le(w, 0x0102, 2) adds 02,
    // then 01.
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    const uint32_t rate = 22050, samples = rate;
    std::string w = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the data: 36
    // + 44100 = 44136.
    le(w, 36 + samples * 2, 4);
    w += "WAVEfmt ";
    // The fmt fields in their fixed order: chunk size 16, format 1 (PCM), 1 channel, the rate,
    // bytes per second (44100) and bytes per frame (2). The bits per sample follow on the next
    // line.
    le(w, 16, 4), le(w, 1, 2), le(w, 1, 2), le(w, rate, 4), le(w, rate * 2, 4), le(w, 2, 2);
    le(w, 16, 2);
    w += "data";
    le(w, samples * 2, 4);
    // A low saw wave that climbs from 0 to 490 in steps of 10 and repeats every 50 samples.
    for (uint32_t i = 0; i < samples; ++i) le(w, uint32_t(int16_t((i % 50) * 10)), 2);
    return w;
}

// The desk on the real sound service (OpenAL Soft's silent mixer): music
// started while silenced is stopped, and turning it up must start it again.
TEST_F(SoundDesk, MusicComesBackOnTheRealSoundService) {
    // OpenAL Soft reads this variable when it starts up, so it has to be set before the platform
    // service is first used.
    setenv("ALSOFT_DRIVERS", "null", 1);
    const fs::path program = root / "program";
    // All the tracks get WAV data, even under .ogg names, so the loader has to go by content. The
    // check of muzyka[2] below fails if it does not.
    for (const char* f : {"menu.ogg", "outside.ogg", "house.ogg", "beauty.ogg", "konkurs.wav",
                          "agility.ogg"})
        write(program / "sfx" / "music" / f, quietWav());
    const std::string was = ProgramFolder();
    SetProgramFolder(program.string());
    // SetUp filled the desk with recorder tokens. They are dropped before the platform service
    // goes in, because it would take those ints for real sounds.
    globalSnd::reset();
    globalSnd::backend = TSoundBackend::platform();
    globalSnd::setup();
    SetProgramFolder(was);
    if (!SoundAvailable()) GTEST_SKIP() << "no OpenAL device, not even the silent one";
    ASSERT_TRUE(globalSnd::muzyka[2]);

    gOptions->musicVolume = 0;
    globalSnd::playMusic(2);
    EXPECT_FALSE(ChannelPlaying(globalSnd::kanalMuzyki));
    globalSnd::setmusicVolume(0.5f);
    EXPECT_TRUE(ChannelPlaying(globalSnd::kanalMuzyki));
    const TChannel playing = globalSnd::kanalMuzyki;
    globalSnd::setmusicVolume(0);  // paused
    globalSnd::setmusicVolume(0.7f);
    // The same channel number shows that the track was resumed and not started again.
    EXPECT_EQ(globalSnd::kanalMuzyki, playing);
    EXPECT_TRUE(ChannelPlaying(playing));
    globalSnd::stopMusic();
    EXPECT_FALSE(ChannelPlaying(playing));
}

class Options : public UserFolderTest {
protected:
    fs::path file() const { return root / "data" / "opcje.dat"; }
    // The desk reads the volumes of gOptions.
    TOptions& options = *(gOptions = std::make_shared<TOptions>());
    TSoundRecorder rec;
    // gOptions already exists here, created by the member initializer together with the reference
    // to it. It must not be replaced during a test, or options would refer to an object the desk
    // no longer reads.
    void SetUp() override {
        UserFolderTest::SetUp();
        globalSnd::reset();
        globalSnd::backend = rec.backend();
        globalSnd::setup();
    }
    void TearDown() override {
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
        gOptions.reset();
        UserFolderTest::TearDown();
    }
    // The numbers are passed as text so that the digits written to the file are compared too,
    // along with the trailing blanks.
    static std::string text(const std::string& sound, const std::string& music, int mode) {
        return "opcje { \n\tsound = " + sound + "\n\tmusic = " + music + "\n\tmode = " +
               std::to_string(mode) + "\n\t} \n \n";
    }
};

TEST_F(Options, FirstRunWritesTheDefaultsAndReadsThemBack) {
    options.LoadOptions();
    EXPECT_EQ(bytes(file()), text("0.500000000", "0.899999976", 1));
    EXPECT_EQ(options.soundVolume, 0.5f);
    // Exact equality holds because nine significant digits are enough to bring a float back
    // unchanged from text.
    EXPECT_EQ(options.musicVolume, 0.9f);
    EXPECT_EQ(options.mode, 1);
    EXPECT_EQ(TOptions::dotsFor(options.musicVolume), 9);
    EXPECT_EQ(TOptions::dotsFor(options.soundVolume), 5);
}

TEST_F(Options, VolumeStepsLandOnTenthsAndTheFileFollows) {
    options.LoadOptions();
    for (int i = 0; i < 5; ++i) options._minusSound();
    EXPECT_EQ(options.soundVolume, 0.0f);  // silence, not a float residue
    options._minusSound();
    EXPECT_EQ(options.soundVolume, 0.0f);
    // One step down from 0.9 gives 0.8, so 8 dots. Of the three steps up, the first two reach 0.9
    // and 1.0 and the third stays at 1.0.
    options._minusMusic();
    EXPECT_EQ(TOptions::dotsFor(options.musicVolume), 8);
    options._plusMusic();
    options._plusMusic();
    options._plusMusic();
    EXPECT_EQ(options.musicVolume, 1.0f);
    EXPECT_EQ(rec.plays.size(), 1u);  // turning the music up started the menu track
    EXPECT_EQ(rec.volumes.back().second, 1.0f);  // still set at the top
    options._switchScreen();
    options._switchScreen();
    options._switchScreen();
    // The mode starts at 1 and alternates: 2, 1, 2.
    EXPECT_EQ(options.mode, 2);
    EXPECT_TRUE(options.saveOptions());
    // Nine significant digits leave eight decimals here, since the digit before the point counts
    // for 0 and 1 but not for 0.5.
    EXPECT_EQ(bytes(file()), text("0.00000000", "1.00000000", 2));
    // Every tenth shows its own number of dots.
    for (int t = 0; t <= 10; ++t) EXPECT_EQ(TOptions::dotsFor(float(t) / 10.0f), t) << t;
}

TEST_F(Options, AMissingKeyKeepsItsDefaultAndOddValuesAreClamped) {
    write(file(), "opcje { \n\tsound = 0.3\n\tmusic = 7\n\t} \n \n");
    options.LoadOptions();
    EXPECT_FLOAT_EQ(options.soundVolume, 0.3f);
    EXPECT_EQ(options.musicVolume, 1.0f);
    EXPECT_EQ(options.mode, 1);
}

// Values no screen writes: each comes into its range before it is used,
// and nothing converts a value an int cannot hold (the sanitizer build
// checks float-to-int conversions).
TEST_F(Options, EditedValuesComeIntoRange) {
    struct Case {
        const char* sound;
        const char* music;
        const char* mode;
        float soundVolume, musicVolume;
        int screenMode;
    } cases[] = {
        {"nan", "-nan", "nan", 0.0f, 0.0f, 1},  // no digits: 0, as every value without a number
        {"1e30", "-1e30", "1e30", 1.0f, 0.0f, 1},
        {"1e39", "-1e39", "-1e39", 1.0f, 0.0f, 1},  // past a float: infinite
        {"0.25", "0.75", "1e39", 0.25f, 0.75f, 1},
        {"0.25", "0.75", "2.9", 0.25f, 0.75f, 2},
        {"0.25", "0.75", "3", 0.25f, 0.75f, 1},
        {"0.25", "0.75", "0", 0.25f, 0.75f, 1},
    };
    // Each case loads over the values of the one before. A mode loses its fraction (2.9 gives 2),
    // and one outside 1 to 2 becomes 1 instead of the nearest limit: 3 gives 1, not 2. Volumes do
    // go to the nearest limit.
    for (const Case& c : cases) {
        write(file(), std::string("opcje { \n\tsound = ") + c.sound + "\n\tmusic = " + c.music +
                          "\n\tmode = " + c.mode + "\n\t} \n \n");
        options.LoadOptions();
        const std::string what = std::string(c.sound) + " " + c.music + " " + c.mode;
        EXPECT_EQ(options.soundVolume, c.soundVolume) << what;
        EXPECT_EQ(options.musicVolume, c.musicVolume) << what;
        EXPECT_EQ(options.mode, c.screenMode) << what;
    }
}

TEST_F(Options, AFailedWriteKeepsTheOldFile) {
    options.LoadOptions();
    const std::string before = bytes(file());
    // Changes a value first, so that a save which did replace the file would show up as different
    // bytes.
    options._plusSound();
    // The fixture sets this back to -1 before and after each test, so the failure does not reach
    // the others.
    SetWriteFailureForTests(10);
    EXPECT_FALSE(options.saveOptions());
    EXPECT_EQ(bytes(file()), before);
}

TEST_F(Options, DotsShowTheVolumesAndNeverReact) {
    write(root / "program" / "data" / "gui_opcje.gui", "");
    const std::string was = ProgramFolder();
    SetProgramFolder((root / "program").string());
    options.LoadOptions();
    options.setup(u"data/gui_opcje.gui");
    SetProgramFolder(was);
    // The GUI file is empty, so the list holds just the dots: an on and an off picture for each of
    // 10 steps in two rows, 40 in all.
    EXPECT_EQ(options.Gui->_listaObiektow.size(), 40u);
    // Row 1 is music at 0.9 and row 2 sound at 0.5. At each step exactly one of the two pictures
    // is visible: music step 8 shows its on dot, step 9 its off dot.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(options.dotOn1[i]->_v, i < 9 ? 1 : 0) << i;
        EXPECT_EQ(options.dotOff1[i]->_v, i < 9 ? 0 : 1) << i;
        EXPECT_EQ(options.dotOn2[i]->_v, i < 5 ? 1 : 0) << i;
        EXPECT_EQ(options.dotOff2[i]->_v, i < 5 ? 0 : 1) << i;
        for (const auto& dot : {options.dotOn1[i], options.dotOff1[i], options.dotOn2[i],
                                options.dotOff2[i]})
            EXPECT_EQ(dot->_a, 0);
    }
    EXPECT_EQ(options.dotOff1[3]->_id, u"dotMusicOf3");
    EXPECT_EQ(options.dotOn2[0]->dim.x, 296);
    EXPECT_EQ(options.dotOn2[9]->dim.y, 290);
}

}  // namespace
