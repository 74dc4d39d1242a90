// The music (sfx/music/): six loops in neighbouring keys (C, G, F, A minor,
// D minor, D), each at least 30 seconds, brought to one loudness so a
// change of place never jumps in level.
#include <string>
#include <vector>

#include "TRecipe.h"
#include "synth/TSong.h"

namespace {

constexpr float kMusicRms = 0.1f;      // about -20 dBFS
constexpr float kMusicCeiling = 0.89f;  // -1 dBFS

// Joins one string per bar into a single line of notes. The added space keeps a bar's last note
// apart from the next bar's first. Bar limits are lost in the result, so the lengths in each
// string must add up to the beats of the bar, or later notes slip against the chords.
std::string bars(std::initializer_list<const char*> list) {
    std::string s;
    for (const char* b : list) s += std::string(b) + " ";
    return s;
}

// The last step of every piece. Loudness is set after rendering, so it takes in the reverb, and
// part levels matter only relative to one another within a piece.
TBuffer finish(const TSong& song, float wet, double room) {
    TBuffer b = song.render(wet, room);
    b.normalizeRms(kMusicRms, kMusicCeiling);
    return b;
}

using namespace instruments;

// Main menu: welcoming, C major; a flute over electric piano and harp.
TBuffer menu() {
    // 100 beats a minute, 4 beats a bar, 16 bars: 64 beats, or 38.4 s. Above 128 beats a minute
    // this piece would drop under the 30 seconds promised for each loop.
    TSong s(100, 4, 16, 44100, 2, 1);
    // part() returns the number by which the later calls name this instrument, so each must be
    // created before its notes are written.
    const int lead = s.part(flute(), 0.55f, 0.1f);
    const int keys = s.part(epiano(), 0.22f, -0.3f);
    const int harpP = s.part(harp(), 0.2f, 0.4f);
    const int bassP = s.part(bass(), 0.5f);
    const int padP = s.part(pad(), 0.1f);
    const int kick = s.part(std::make_shared<TDrum>(TDrum::Kick), 0.35f);
    const int shaker = s.part(std::make_shared<TDrum>(TDrum::Shaker), 0.12f, 0.3f);
    const int rim = s.part(std::make_shared<TDrum>(TDrum::Rim), 0.1f, -0.2f);
    // A chord without a number lasts one bar. F and G at 0.5 share bar 15, which makes these
    // seventeen chords fill sixteen bars.
    const auto ch = s.progression("C G Am F C G F G Am Em F C Dm G F:0.5 G:0.5 C");
    s.melody(lead, 0,
             bars({"E5:1.5 D5:.5 C5:1 E5:1", "D5:1.5 B4:.5 G4:2", "A4:1 C5:1 E5:1 A5:1", "G5:1.5 F5:.5 E5:1 C5:1",
                   "E5:1.5 D5:.5 C5:1 G5:1", "G5:1.5 A5:.5 B5:1 D5:1", "C6:1 A5:1 G5:1 F5:.5 D5:.5", "C5:3 r:1",
                   "r:.5 A4:.5 C5:.5 E5:.5 A5:1.5 G5:.5", "G5:1 E5:1 B4:2", "r:.5 F4:.5 A4:.5 C5:.5 F5:1.5 E5:.5",
                   "E5:1 D5:.5 C5:.5 G4:2", "F5:1.5 E5:.5 D5:1 A4:1", "B4:1 D5:1 G5:1.5 F5:.5", "E5:1 C5:1 D5:1 B4:1",
                   "C5:4"}),
             0.8f);
    // Eight steps of half a beat make one bar. Notes stand on every second step, so the piano
    // plays off the beat, between the kick and rim strokes.
    s.arpeggio(keys, ch, ". 0 . 0 . 0 . 0", 0.5, 60, 0.5f, 0.45);
    s.arpeggio(harpP, ch, "0 1 2 3 2 1 2 1", 0.5, 67, 0.45f, 1.0);
    s.bassline(bassP, ch, "R - - 5 R - 5 .", 0.5, 2, 0.8f);
    s.pads(padP, ch, 60, 0.5f);
    // Of the pattern's sixteen places the kick takes 1 and 9 and the rim below takes 5 and 13, so
    // the two answer each other and never coincide.
    s.drums(kick, "x.......x.......", 0.8f);
    s.drums(shaker, "o.x.o.x.o.x.o.x.", 0.7f);
    s.drums(rim, "....x.......x...", 0.6f, 8);
    return finish(s, 0.35f, 0.6);
}

// Walks: bright, G major; a whistled tune over strummed guitar.
TBuffer outside() {
    // 64 beats at 116 a minute last 33.1 s.
    TSong s(116, 4, 16, 44100, 2, 2);
    const int lead = s.part(flute(), 0.5f, -0.1f);
    const int counter = s.part(mallet(), 0.2f, 0.35f);
    const int gtr = s.part(guitar(), 0.24f, -0.35f);
    const int bassP = s.part(bass(), 0.5f);
    const int kick = s.part(std::make_shared<TDrum>(TDrum::Kick), 0.35f);
    const int snare = s.part(std::make_shared<TDrum>(TDrum::Snare), 0.12f, 0.1f);
    const int shaker = s.part(std::make_shared<TDrum>(TDrum::Shaker), 0.12f, 0.35f);
    // Closes on D7, the dominant seventh of G, which pulls the ear back to the opening chord when
    // the loop restarts.
    const auto ch = s.progression("G D Em C G D C D Em C G D C Am D D7");
    s.melody(lead, 0,
             bars({"D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1", "F#5:1 A5:.5 F#5:.5 E5:1 D5:1", "E5:.5 G5:.5 B5:1 A5:.5 G5:.5 E5:1",
                   "G5:1.5 E5:.5 C5:2", "D5:.5 G5:.5 B5:1 A5:.5 B5:.5 D6:1", "C6:.5 B5:.5 A5:1 F#5:1 D5:1",
                   "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1", "A5:3 r:1", "B5:1 G5:.5 E5:.5 B4:1 E5:1",
                   "C5:.5 E5:.5 G5:1 E5:1 C5:1", "D5:1 G5:.5 B5:.5 D6:1 B5:1", "A5:1.5 F#5:.5 D5:2",
                   "E5:.5 F#5:.5 G5:1 A5:.5 G5:.5 E5:1", "C5:.5 E5:.5 A5:1 G5:.5 F#5:.5 E5:1", "F#5:1 A5:1 D5:1 E5:1",
                   "F#5:1.5 E5:.5 D5:1 C5:1"}),
             0.8f);
    // Three notes in eight steps, unlike the guitar below, which fills every step; the mallet only
    // dots the harmony under the flute.
    s.arpeggio(counter, ch, "2 . . 1 . . 0 .", 0.5, 72, 0.4f, 0.5);
    s.arpeggio(gtr, ch, "0 1 2 1 3 2 1 2", 0.5, 62, 0.55f, 0.6);
    s.bassline(bassP, ch, "R - . R 5 - 8 5", 0.5, 2, 0.8f);
    // The added stroke at place 7 leads into the one at 9 and gives the walk its skip.
    s.drums(kick, "x.....x.x.......", 0.8f);
    s.drums(snare, "....x.......x...", 0.6f);
    s.drums(shaker, "xooxxooxxooxxoox", 0.6f);
    return finish(s, 0.3f, 0.5);
}

// The house: calm, F major; a wooden mallet tune over soft chords.
TBuffer house() {
    // Twelve bars are enough at this slow tempo: 48 beats at 76 a minute last 37.9 s. There are no
    // drum parts; the piano pattern and bass carry the pulse.
    TSong s(76, 4, 12, 44100, 2, 3);
    const int lead = s.part(mallet(), 0.6f, 0.15f);
    const int keys = s.part(epiano(), 0.25f, -0.25f);
    const int padP = s.part(pad(), 0.14f);
    const int bassP = s.part(bass(), 0.45f);
    // One chord a bar, ending on C, the dominant of F, so the repeat sounds like a resolution.
    const auto ch = s.progression("Fmaj7 Dm7 Bbmaj7 C Fmaj7 Am7 Bbmaj7 C Dm7 Bbmaj7 Gm7 C");
    s.melody(lead, 0,
             bars({"A4:1 C5:1 E5:2", "D5:1 C5:1 A4:2", "Bb4:1 D5:1 F5:1.5 E5:.5", "E5:1 D5:1 C5:2", "A4:1 C5:1 F5:2",
                   "E5:1 D5:1 C5:1 E5:1", "D5:1.5 C5:.5 Bb4:1 A4:1", "G4:4", "F5:1 E5:1 D5:1 A4:1", "D5:2 F5:2",
                   "Bb4:1 A4:1 G4:1 Bb4:1", "C5:2 E5:1 G4:1"}),
             0.7f);
    s.arpeggio(keys, ch, "0 1 2 3 2 1 3 1", 0.5, 60, 0.45f, 1.2);
    s.pads(padP, ch, 57, 0.5f);
    // The root fills the first half of the bar and the fifth the second, so the bass moves only
    // twice a bar.
    s.bassline(bassP, ch, "R - - - 5 - - -", 0.5, 2, 0.7f);
    return finish(s, 0.4f, 0.7);
}

// Beauty contest: an elegant waltz in A minor; flute and bell over harp.
TBuffer beauty() {
    // Three beats a bar, so every step pattern here has six half-beat entries where the other
    // pieces have eight. 48 beats at 88 a minute last 32.7 s.
    TSong s(88, 3, 16, 44100, 2, 4);
    const int lead = s.part(flute(), 0.5f, 0.0f);
    const int bellP = s.part(bell(), 0.12f, 0.3f);
    const int harpP = s.part(harp(), 0.26f, -0.35f);
    const int strP = s.part(strings(), 0.12f, 0.2f);
    const int bassP = s.part(bass(), 0.5f);
    // E7 in the last bar leads back to A minor at the start of the loop.
    const auto ch = s.progression("Am Dm G C F Dm E E7 Am Dm G C F E7 Am E7");
    const std::string tune =
        bars({"A4:1 C5:1 E5:1", "F5:2 E5:1", "D5:1 B4:1 G4:1", "E5:2 C5:1", "A5:1.5 G5:.5 F5:1", "F5:1 E5:1 D5:1",
              "G#4:1 B4:1 E5:1", "D5:3", "C5:1 E5:1 A5:1", "A5:1.5 G5:.5 F5:1", "G5:1 F5:1 D5:1", "E5:3",
              "F5:1 A5:1 C6:1", "B5:1.5 A5:.5 G#5:1", "A5:3", "B4:1 D5:1 G#4:1"});
    s.melody(lead, 0, tune, 0.8f);
    // Enters at beat 24, the start of bar 9, and holds one note a bar. Eight notes of 3 beats end
    // at beat 48, exactly with the piece.
    s.melody(bellP, 24, bars({"C6:3", "A5:3", "B5:3", "G5:3", "A5:3", "G#5:3", "A5:3", "B5:3"}), 0.5f);
    s.arpeggio(harpP, ch, ". 1 2 . 2 3", 0.5, 64, 0.45f, 0.9);
    s.bassline(bassP, ch, "R - - - 5 -", 0.5, 2, 0.75f);
    s.pads(strP, ch, 60, 0.45f);
    return finish(s, 0.4f, 0.75);
}

// Obedience contest: focused, D minor; a steady pulse under a mallet tune.
// Stored as WAV, so it is mono at 22 kHz to stay small.
TBuffer obedience() {
    // Half the sample rate and one channel instead of two: a quarter of the samples a second that
    // the other pieces have. 64 beats at 104 a minute last 36.9 s.
    TSong s(104, 4, 16, 22050, 1, 5);
    const int lead = s.part(mallet(), 0.55f);
    const int gtr = s.part(guitar(), 0.22f);
    const int bassP = s.part(bass(), 0.5f);
    const int padP = s.part(pad(), 0.1f);
    const int kick = s.part(std::make_shared<TDrum>(TDrum::Kick), 0.35f);
    const int rim = s.part(std::make_shared<TDrum>(TDrum::Rim), 0.12f);
    const int hat = s.part(std::make_shared<TDrum>(TDrum::Hat), 0.06f);
    // Ends on A, the dominant of D minor, to lead into the repeat. The tune's C sharp in the last
    // bar belongs to that chord.
    const auto ch = s.progression("Dm Bb F C Dm Bb Gm A Bb F C Dm Bb F Gm A");
    s.melody(lead, 0,
             bars({"D5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:1", "F5:1.5 D5:.5 Bb4:2", "C5:.5 F5:.5 A5:1 G5:.5 A5:.5 C6:1",
                   "G5:1.5 E5:.5 C5:2", "D5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:1", "F5:1 D5:1 F5:1 Bb5:1",
                   "A5:1 G5:.5 F5:.5 D5:1 G5:1", "E5:1.5 C#5:.5 A4:2", "D5:1 F5:1 Bb5:1.5 A5:.5", "A5:1 F5:1 C5:2",
                   "E5:1 G5:1 C6:1.5 Bb5:.5", "A5:1 F5:1 D5:2", "D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1",
                   "C5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:1", "D5:1 G5:1 Bb5:1 A5:1", "C#5:1 E5:1 A5:1.5 E5:.5"}),
             0.8f);
    s.arpeggio(gtr, ch, "0 2 1 2 0 2 1 2", 0.5, 57, 0.5f, 0.45);
    // A note on every half beat, with no holds or rests, gives the steady pulse; only the last two
    // steps leave the root.
    s.bassline(bassP, ch, "R R R R R R 5 5", 0.5, 2, 0.7f);
    s.pads(padP, ch, 62, 0.45f);
    s.drums(kick, "x.......x.......", 0.8f);
    s.drums(rim, "....x.......x...", 0.7f);
    s.drums(hat, "o.x.o.x.o.x.o.x.", 0.7f, 4);
    return finish(s, 0.25f, 0.5);
}

// Agility contest: lively, D major; a quick tune over driving guitar and drums.
TBuffer agility() {
    // The fastest piece needs more bars to pass 30 seconds: 80 beats at 138 a minute last 34.8 s,
    // while sixteen bars would last only 27.8 s.
    TSong s(138, 4, 20, 44100, 2, 6);
    const int lead = s.part(flute(), 0.48f, 0.05f);
    const int dbl = s.part(mallet(), 0.16f, -0.3f);
    const int gtr = s.part(guitar(), 0.24f, 0.4f);
    const int bassP = s.part(bass(), 0.5f);
    const int kick = s.part(std::make_shared<TDrum>(TDrum::Kick), 0.38f);
    const int snare = s.part(std::make_shared<TDrum>(TDrum::Snare), 0.15f, -0.1f);
    const int hat = s.part(std::make_shared<TDrum>(TDrum::Hat), 0.07f, 0.3f);
    const int shaker = s.part(std::make_shared<TDrum>(TDrum::Shaker), 0.08f, -0.3f);
    const auto ch = s.progression("D A Bm G D A G A Bm G D A Bm G Em A G A D A7");
    // Kept in a variable because the mallet part reuses its second section.
    const std::string tune =
        bars({"F#5:.5 A5:.5 D6:.5 A5:.5 F#5:1 D5:1", "E5:.5 A5:.5 C#6:.5 A5:.5 E5:1 C#5:1",
              "D5:.5 F#5:.5 B5:1 A5:.5 F#5:.5 D5:1", "B4:.5 D5:.5 G5:1 F#5:.5 E5:.5 D5:1",
              "F#5:.5 A5:.5 D6:.5 A5:.5 F#5:1 A5:1", "C#6:.5 B5:.5 A5:.5 G5:.5 F#5:1 E5:1",
              "D5:.5 E5:.5 G5:1 B5:1 G5:1", "A5:2 r:1 E5:.5 F#5:.5", "F#5:1 D5:.5 F#5:.5 B5:1 A5:1",
              "G5:1 B4:.5 D5:.5 G5:1 F#5:1", "F#5:1 A4:.5 D5:.5 F#5:1 E5:1", "E5:1.5 C#5:.5 A4:2",
              "B4:.5 D5:.5 F#5:.5 B5:.5 A5:1 F#5:1", "G5:.5 B5:.5 D6:1 B5:1 G5:1", "E5:.5 G5:.5 B5:1 A5:.5 G5:.5 E5:1",
              "C#5:1 E5:1 A5:1 C#6:1", "D6:1.5 B5:.5 G5:1 D5:1", "C#6:1.5 A5:.5 E5:1 C#5:1",
              "D5:.5 F#5:.5 A5:.5 D6:.5 A5:1 F#5:1", "G5:1 E5:1 C#5:1 E5:1"});
    s.melody(lead, 0, tune, 0.8f);
    // The mallet doubles the flute from bar 9, which is beat 32. The search text must be the
    // opening of that bar and occur nowhere earlier, or the two parts drift apart. If an edit to
    // the tune removes it, find() returns npos and substr() throws std::out_of_range.
    s.melody(dbl, 32, tune.substr(tune.find("F#5:1 D5:.5")), 0.5f);
    s.arpeggio(gtr, ch, "0 2 1 2 0 2 1 2", 0.5, 62, 0.55f, 0.4);
    s.bassline(bassP, ch, "R 8 R 8 R 8 5 8", 0.5, 2, 0.75f);
    s.drums(kick, "x...x...x...x...", 0.8f);
    s.drums(snare, "....x.......x...", 0.7f);
    // The hat strikes midway between the kick strokes, which fall on places 1, 5, 9 and 13.
    s.drums(hat, "..x...x...x...x.", 0.7f);
    s.drums(shaker, "oxoooxoooxoooxoo", 0.6f);
    return finish(s, 0.25f, 0.5);
}

}  // namespace

// Registers the functions without running them, so no music is rendered here. The extension
// differs for one piece: obedience() is stored as WAV, under the name konkurs, and the rest as
// Ogg.
void addMusicRecipes(std::vector<TRecipe>& out) {
    out.push_back({"sfx/music/menu.ogg", menu, 20});
    out.push_back({"sfx/music/outside.ogg", outside, 20});
    out.push_back({"sfx/music/house.ogg", house, 20});
    out.push_back({"sfx/music/beauty.ogg", beauty, 20});
    out.push_back({"sfx/music/konkurs.wav", obedience, 10});
    out.push_back({"sfx/music/agility.ogg", agility, 20});
}
