// The program folder's sounds: every file the game and data/sounds.dat name
// is there, decodes through the platform, and is fit to play: no clipping,
// loops without a seam, music long enough and at one loudness, barks pitched
// by the dog's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/Files.h"
#include "platform/Sound.h"
#include "synth/TAudioFile.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

// Joins the sound names fixed here with those listed in data/sounds.dat, turns them into samples
// and holds the measurements against limits. The fixture supplies the names and the decoding,
// while the free functions below it measure level and pitch. SetUp() has to run first, because the
// data files are opened by names relative to the program folder. Tests share no decoded samples,
// so a test reads again whatever it needs.
const std::string kGame = FURBEL_GAME_DIR;

const char* const kEffects[] = {
    "sfx/dzwieki/camera_click.wav", "sfx/dzwieki/click.wav",      "sfx/dzwieki/click1.wav",
    "sfx/dzwieki/cling.wav",        "sfx/dzwieki/drzwi.wav",      "sfx/dzwieki/kasa.wav",
    "sfx/dzwieki/oklaski.wav",      "sfx/dzwieki/page_turn1.wav", "sfx/dzwieki/shower_3.wav",
    "sfx/dzwieki/pies_pije.wav"};
const char* const kMusic[] = {"sfx/music/menu.ogg",   "sfx/music/outside.ogg", "sfx/music/house.ogg",
                              "sfx/music/beauty.ogg", "sfx/music/konkurs.wav", "sfx/music/agility.ogg"};
const char* const kDogs[] = {"maly", "sredni", "duzy"};

class ProgramSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a build without
        // content reports skipped tests instead of missing files.
        if (!FURBEL_WITH_CONTENT || !std::filesystem::exists(kGame + "/sfx/music"))
            GTEST_SKIP() << "this build makes no program folder";
        SetProgramFolder(kGame);
        ChangeDir(kGame);
    }
    // A failed read is reported but does not stop the test; callers that need samples check
    // frames() themselves.
    static TBuffer decode(const std::string& rel) {
        TBuffer b;
        EXPECT_TRUE(readSound(kGame + "/" + rel, b)) << rel;
        return b;
    }
    static TKelFilePtr dat(const char* rel) { return loadKelFile(fromUtf8(rel)); }
    static std::string str(const TKelFilePtr& f, const std::string& path) { return toUtf8(f->getString(fromUtf8(path), 0)); }
    // A missing number falls back to 0, so a loop counting up to it does not run.
    static int num(const TKelFilePtr& f, const std::string& path) { return int(f->getFloat(fromUtf8(path), 0)); }

    // id (upper-cased) -> clip paths, as the sound desk builds its themes.
    static std::map<std::string, std::vector<std::string>> themes() {
        std::map<std::string, std::vector<std::string>> out;
        TKelFilePtr f = dat("data/sounds.dat");
        if (!f->_grupa) return out;
        // Numbering starts at 1 and the counts sit beside the entries: theme 2 has its clip count
        // at "sounds::z2::s" and its first clip at "sounds::z2::s1".
        for (int i = 1; i <= num(f, "sounds::zi"); ++i) {
            const std::string z = "sounds::z" + std::to_string(i) + "::";
            // Themes whose ids differ just in case share one entry and their clips are joined; a
            // theme without clips still gets an entry, so its id counts as known.
            auto& clips = out[toUtf8(UpperCase(fromUtf8(str(f, z + "id"))))];
            for (int j = 1; j <= num(f, z + "s"); ++j) clips.push_back(str(f, z + "s" + std::to_string(j)));
        }
        return out;
    }
    // The fixed names come to 10 effects, 6 pieces of music and 3 x 4 dog sounds, 28 before the
    // themes add theirs. A file also named by a theme appears twice and is checked twice.
    static std::vector<std::string> everyFile() {
        std::vector<std::string> all(std::begin(kEffects), std::end(kEffects));
        all.insert(all.end(), std::begin(kMusic), std::end(kMusic));
        for (const char* d : kDogs) {
            for (int k = 1; k <= 3; ++k) all.push_back(std::string("sfx/psy/") + d + "/szczekanie" + std::to_string(k) + ".wav");
            all.push_back(std::string("sfx/psy/") + d + "/bieg_po_zabawke.wav");
        }
        for (auto& [id, clips] : themes()) all.insert(all.end(), clips.begin(), clips.end());
        return all;
    }
};

// The floor of 1e-9 turns silence into -180 dB instead of minus infinity.
double dB(float v) { return 20 * std::log10(std::max(v, 1e-9f)); }

// The caller keeps from + frames inside the buffer and frames above zero, since the mean divides
// by it.
float windowRms(const TBuffer& b, size_t from, size_t frames) {
    double sum = 0;
    for (size_t i = from; i < from + frames; ++i) sum += double(b.at(i)) * b.at(i);
    return float(std::sqrt(sum / double(frames)));
}

// The fundamental of the loudest 40 ms, by autocorrelation (80..1500 Hz).
double pitchOf(const TBuffer& b) {
    const size_t win = size_t(0.04 * b.rate);
    size_t best = 0;
    float bestRms = 0;
    // Windows overlap by three quarters, so a short bark is not split between two of them. At
    // 22050 Hz a window is 882 frames and the step 220.
    for (size_t at = 0; at + win < b.frames(); at += win / 4)
        if (float r = windowRms(b, at, win); r > bestRms) bestRms = r, best = at;
    double bestCorr = -1;
    int bestLag = 0;
    // At 22050 Hz the lags run from 14 to 275. The second condition keeps the shifted window
    // inside the clip; if not even the first lag fits, the result is 0.
    for (int lag = b.rate / 1500; lag <= b.rate / 80 && best + win + size_t(lag) < b.frames(); ++lag) {
        double c = 0, e1 = 0, e2 = 0;
        for (size_t i = best; i < best + win; ++i) {
            c += double(b.at(i)) * b.at(i + size_t(lag));
            e1 += double(b.at(i)) * b.at(i);
            e2 += double(b.at(i + size_t(lag))) * b.at(i + size_t(lag));
        }
        // Dividing by both windows' energy makes lags comparable though the bark fades; the tiny
        // term avoids 0/0 in silence.
        const double n = c / std::sqrt(e1 * e2 + 1e-12);
        // With 0.95 at lag 50 (441 Hz), lag 100 would need more than 0.9975 to replace it and
        // halve the pitch.
        if (n > bestCorr * 1.05) bestCorr = n, bestLag = lag;  // the shortest strong lag, not its multiples
    }
    return bestLag ? double(b.rate) / bestLag : 0;
}

TEST_F(ProgramSounds, EveryNamedFileDecodesAndIsFitToPlay) {
    const auto files = everyFile();
    ASSERT_GE(files.size(), 28u);
    for (const std::string& rel : files) {
        SCOPED_TRACE(rel);
        ASSERT_TRUE(std::filesystem::exists(kGame + "/" + rel));
        // Takes the relative name, unlike decode(), which builds the full path.
        EXPECT_TRUE(LoadSound(fromUtf8(rel)) != nullptr) << "the game cannot load it";
        TBuffer b = decode(rel);
        ASSERT_GT(b.frames(), 0u);
        EXPECT_TRUE(b.rate == 22050 || b.rate == 44100) << b.rate;
        if (rel.ends_with(".wav")) { EXPECT_EQ(b.channels, 1); }
        EXPECT_LT(b.peak(), 0.98f) << "clips";
        // 0.003 is about -50 dB.
        EXPECT_GT(b.rms(), 0.003f) << "silent";
    }
}

TEST_F(ProgramSounds, EveryLocationsThemeIsDefined) {
    const auto known = themes();
    ASSERT_FALSE(known.empty()) << "data/sounds.dat has no themes";
    TKelFilePtr lok = dat("data/lokacje.dat");
    ASSERT_TRUE(lok->_grupa);
    for (int i = 1; i <= num(lok, "lokacje::ilosc"); ++i) {
        const std::string id = str(lok, "lokacje::lokacja" + std::to_string(i) + "::sounds");
        // Both sides are upper-cased, so case does not matter in the match.
        EXPECT_TRUE(known.count(toUtf8(UpperCase(fromUtf8(id))))) << "location " << i << " names theme \"" << id << "\"";
    }
}

TEST_F(ProgramSounds, LoopsHaveNoSeamAndMusicIsLongAndEven) {
    std::vector<std::string> loops = {"sfx/dzwieki/shower_3.wav", "sfx/dzwieki/pies_pije.wav"};
    loops.insert(loops.end(), std::begin(kMusic), std::end(kMusic));
    std::map<std::string, double> loudness;
    for (const std::string& rel : loops) {
        SCOPED_TRACE(rel);
        const TBuffer b = decode(rel).mono();
        // More than a second of sound also guarantees that the quarter-second windows below fit.
        ASSERT_GT(b.frames(), size_t(b.rate));
        // The jump from the last sample round to the first is no bigger than
        // the loop's own usual steps...
        double steps = 0;
        for (size_t i = 1; i < b.frames(); ++i) steps += std::pow(b.at(i) - b.at(i - 1), 2);
        const double stepRms = std::sqrt(steps / double(b.frames()));
        // With usual steps of 0.01 the jump may reach 0.045; the constant leaves room for very
        // smooth or quiet loops.
        EXPECT_LE(std::fabs(b.at(0) - b.at(b.frames() - 1)), 4 * stepRms + 0.005);
        // ...and neither end fades: the level runs on across the seam.
        const size_t w = size_t(0.25 * b.rate);
        // The limits of 0.25 and 4 allow about 12 dB either way; the floor prevents division by a
        // silent end.
        const double ratio = windowRms(b, 0, w) / std::max(1e-6f, windowRms(b, b.frames() - w, w));
        EXPECT_GT(ratio, 0.25);
        EXPECT_LT(ratio, 4.0);
        // The two effect loops skip this part, so they need not last 30 seconds or match the
        // music's level.
        if (rel.find("/music/") != std::string::npos) {
            EXPECT_GE(b.duration(), 30.0);
            loudness[rel] = dB(b.rms());
        }
    }
    auto [lo, hi] = std::minmax_element(loudness.begin(), loudness.end(),
                                        [](auto& a, auto& b) { return a.second < b.second; });
    // Compares the quietest piece with the loudest, which bounds every other pair too; 2 dB is a
    // factor of about 1.26 in level.
    EXPECT_LE(hi->second - lo->second, 2.0) << lo->first << " vs " << hi->first;
}

TEST_F(ProgramSounds, SmallDogsBarkHigherThanLargeOnes) {
    for (int k = 1; k <= 3; ++k) {
        const std::string name = "/szczekanie" + std::to_string(k) + ".wav";
        const double small = pitchOf(decode(std::string("sfx/psy/maly") + name));
        const double medium = pitchOf(decode(std::string("sfx/psy/sredni") + name));
        const double large = pitchOf(decode(std::string("sfx/psy/duzy") + name));
        // The margins multiply: a large dog at 300 Hz needs a medium one above 390 and a small one
        // above 507.
        EXPECT_GT(small, medium * 1.3) << name;
        EXPECT_GT(medium, large * 1.3) << name;
        EXPECT_LT(large, 320) << name << ": a large dog's bark is deep";
    }
}

}  // namespace
