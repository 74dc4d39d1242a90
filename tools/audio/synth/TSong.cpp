/*
 * Turns short text notations into a list of notes in beats and renders that list to audio. Parts
 * have to be registered first, because note() checks the part index and the other helpers add
 * their notes through it. progression() yields the timed chords that pads(), arpeggio() and
 * bassline() walk. render() then plays the notes in the order they were added, converting beats to
 * seconds and drawing from one seeded noise source. Text that cannot be parsed throws
 * std::invalid_argument.
 */
#include "TSong.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "TFilter.h"

namespace {

std::vector<std::string> tokens(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// The whole string has to be consumed, so "2x" fails. When stod throws, v is still 0 and the same
// check rejects it; writing the test as !(v > 0) also catches NaN.
double parseNumber(const std::string& s, const std::string& token) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != s.size() || !(v > 0)) throw std::invalid_argument("bad length in \"" + token + "\"");
    return v;
}

// Returns semitones above C and sets `used` to the characters read, so callers can take the octave
// or chord quality from there. Adding 12 before the modulo keeps a flat from going negative: "Cb"
// gives (-1 + 12) % 12 = 11.
int pitchClass(std::string_view name, size_t& used) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note \"" + std::string(name) + "\"");
    int pc = base[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pc += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    return (pc + 12) % 12;
}

}  // namespace

// Each tone is moved by octaves into the window from centre - 6 up to, but not including, centre +
// 6, so the lowest tone need not be the root. Around 60, C becomes 55 60 64 and G becomes 55 59
// 62.
std::vector<int> TChord::voicing(int centre) const {
    std::vector<int> out;
    for (int iv : intervals) {
        int p = root + iv;
        // The division jumps close to the window and the loops finish the job: tone 6 around 60
        // lands on 66, which is just outside, and drops to 54.
        p += 12 * ((centre - 6 - p) / 12 + 1);
        while (p >= centre + 6) p -= 12;
        while (p < centre - 6) p += 12;
        out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

int parsePitch(std::string_view name) {
    size_t used = 0;
    const int pc = pitchClass(name, used);
    const std::string oct(name.substr(used));
    if (oct.empty() || oct.find_first_not_of("-0123456789") != std::string::npos)
        throw std::invalid_argument("bad octave in \"" + std::string(name) + "\"");
    // Octave -1 starts at MIDI 0, hence the + 1: C4 is 0 + 12 * 5 = 60.
    return pc + 12 * (std::stoi(oct) + 1);
}

TChord parseChord(std::string_view symbol) {
    size_t used = 0;
    TChord c;
    c.root = pitchClass(symbol, used);
    const std::string q(symbol.substr(used));
    // The order matters: bassline() takes entry 1 as its "3", so a sus4 chord plays the fourth
    // there.
    if (q.empty()) c.intervals = {0, 4, 7};
    else if (q == "m") c.intervals = {0, 3, 7};
    else if (q == "7") c.intervals = {0, 4, 7, 10};
    else if (q == "maj7") c.intervals = {0, 4, 7, 11};
    else if (q == "m7") c.intervals = {0, 3, 7, 10};
    else if (q == "sus4") c.intervals = {0, 5, 7};
    else if (q == "sus2") c.intervals = {0, 2, 7};
    else if (q == "6") c.intervals = {0, 4, 7, 9};
    else if (q == "add9") c.intervals = {0, 4, 7, 14};
    else throw std::invalid_argument("unknown chord \"" + std::string(symbol) + "\"");
    return c;
}

TSong::TSong(double bpm, int beatsPerBar, int bars, int rate, int channels, uint32_t seed)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), rate_(rate), channels_(channels), seed_(seed) {}

int TSong::part(TInstrumentPtr instrument, float gain, float pan) {
    parts_.push_back(Part{std::move(instrument), gain, pan});
    return int(parts_.size()) - 1;
}

void TSong::note(int part, double beat, double beats, double pitch, float velocity) {
    // Checking here is what lets render() index parts_ without a check of its own.
    if (part < 0 || part >= int(parts_.size())) throw std::out_of_range("no such part");
    notes_.push_back(Note{part, beat, beats, pitch, velocity});
}

// A length carries over to later tokens, including one set on a rest. "E5:1 D5 C5:.5 -" from beat
// 0 places notes at 0, 1 and 2, stretches C5 to one beat and returns 3. A rest clears `last`, so a
// "-" right after it throws.
double TSong::melody(int part, double startBeat, std::string_view text, float velocity) {
    double at = startBeat, len = 1;
    Note* last = nullptr;
    for (const std::string& tok : tokens(text)) {
        if (tok == "-") {
            if (!last) throw std::invalid_argument("\"-\" with no note before it");
            last->beats += len;
            at += len;
            continue;
        }
        const size_t colon = tok.find(':');
        const std::string name = tok.substr(0, colon);
        if (colon != std::string::npos) len = parseNumber(tok.substr(colon + 1), tok);
        if (name == "r") {
            last = nullptr;
        } else {
            note(part, at, len, parsePitch(name), velocity);
            // Adding a note may move the vector's storage, so the pointer is taken again after
            // each note() call.
            last = &notes_.back();
        }
        at += len;
    }
    return at;
}

std::vector<TChord> TSong::progression(std::string_view text) const {
    std::vector<TChord> cycle;
    double at = 0;
    for (const std::string& tok : tokens(text)) {
        const size_t colon = tok.find(':');
        TChord c = parseChord(tok.substr(0, colon));
        const double bars = colon == std::string::npos ? 1 : parseNumber(tok.substr(colon + 1), tok);
        c.beat = at;
        c.beats = bars * beatsPerBar_;
        at += c.beats;
        cycle.push_back(c);
    }
    // With no chords the cycle length `at` would be 0 and the loop below would never advance.
    if (cycle.empty()) throw std::invalid_argument("empty progression");
    std::vector<TChord> out;
    for (double base = 0; base < beats(); base += at)
        for (TChord c : cycle) {
            c.beat += base;
            if (c.beat >= beats()) break;
            // The last chord is trimmed to the song's end. With "C Am:2" in five bars of 4 beats,
            // the second Am starts at beat 16 and keeps 4 of its 8 beats.
            c.beats = std::min(c.beats, beats() - c.beat);
            out.push_back(c);
        }
    return out;
}

void TSong::pads(int part, const std::vector<TChord>& chords, int centre, float velocity) {
    for (const TChord& c : chords)
        for (int p : c.voicing(centre)) note(part, c.beat, c.beats, p, velocity);
}

void TSong::arpeggio(int part, const std::vector<TChord>& chords, std::string_view pattern, double stepBeats,
                     int centre, float velocity, double noteBeats) {
    const auto steps = tokens(pattern);
    for (const TChord& c : chords) {
        const auto v = c.voicing(centre);
        // The small margin stops rounding, as with steps of a third of a beat, from adding a step
        // at the very end of the chord.
        for (int s = 0; s * stepBeats < c.beats - 1e-9; ++s) {
            const std::string& t = steps[size_t(s) % steps.size()];
            if (t == ".") continue;
            if (t.find_first_not_of("0123456789") != std::string::npos)
                throw std::invalid_argument("bad arpeggio step \"" + t + "\"");
            const int idx = std::stoi(t);
            // With a three-note voicing, index 4 is tone 4 % 3 = 1 raised by 4 / 3 = 1 octave.
            const int p = v[size_t(idx) % v.size()] + 12 * (idx / int(v.size()));
            note(part, c.beat + s * stepBeats, noteBeats, p, velocity * (s % 2 ? 0.8f : 1.0f));
        }
    }
}

void TSong::bassline(int part, const std::vector<TChord>& chords, std::string_view pattern, double stepBeats,
                     int octave, float velocity) {
    const auto steps = tokens(pattern);
    for (const TChord& c : chords) {
        const int root = c.root + 12 * (octave + 1);
        Note* last = nullptr;
        for (int s = 0; s * stepBeats < c.beats - 1e-9; ++s) {
            const std::string& t = steps[size_t(s) % steps.size()];
            if (t == "-") {
                // A hold adds a full step to a note first written as 0.9 of a step, so "R -" with
                // one-beat steps lasts 1.9 beats. After a rest or at a chord's start there is
                // nothing to hold and the step stays silent.
                if (last) last->beats += stepBeats;
                continue;
            }
            last = nullptr;
            if (t == ".") continue;
            int p = root;
            if (t == "3") p = root + c.intervals[1];
            else if (t == "5") p = root + 7;
            else if (t == "8") p = root + 12;
            else if (t != "R") throw std::invalid_argument("bad bass step \"" + t + "\"");
            note(part, c.beat + s * stepBeats, stepBeats * 0.9, p, velocity);
            last = &notes_.back();
        }
    }
}

void TSong::drums(int part, std::string_view bar, float velocity, int fromBar, int toBar) {
    const std::string grid(bar);
    if (grid.empty()) return;
    // The grid's length sets the step: in a 4-beat bar, 16 characters give quarter-beat steps and
    // 12 give thirds of a beat.
    const double step = double(beatsPerBar_) / double(grid.size());
    const int end = toBar > 0 ? std::min(toBar, bars_) : bars_;
    for (int b = fromBar; b < end; ++b)
        for (size_t i = 0; i < grid.size(); ++i) {
            if (grid[i] == '.') continue;
            // Characters other than "." and "x" count as soft hits. TDrum ignores the pitch 60,
            // but a pitched instrument would sound it.
            note(part, b * beatsPerBar_ + double(i) * step, step, 60, velocity * (grid[i] == 'x' ? 1.0f : 0.55f));
        }
}

TBuffer TSong::render(float wet, double room) const {
    TBuffer out = TBuffer::seconds(rate_, channels_, seconds());
    // A fresh generator from the stored seed makes repeated renders draw the same values. Notes
    // share it, so adding or moving one note in the list changes the draws of those after it.
    TNoise rng(seed_);
    const double secPerBeat = 60.0 / bpm_;
    for (const Note& n : notes_) {
        const Part& p = parts_[size_t(n.part)];
        // A touch of looseness in time and strength, as a player would have.
        const double jitter = rng.uniform(-0.004f, 0.004f);
        const float vel = n.velocity * rng.uniform(0.92f, 1.04f);
        auto block = p.instrument->note(midiHz(n.pitch), n.beats * secPerBeat, vel, rate_, rng);
        float l, r;
        panGains(p.pan, l, r);
        // Jitter can put a note on beat 0 before the start: -0.004 s at a rate of 44100 gives
        // -176.
        const long start = std::lround((n.beat * secPerBeat + jitter) * rate_);
        out.mix(block, start, l * p.gain, r * p.gain, true);
    }
    // The reverb runs once over the finished mix, so all parts share the same room.
    if (wet > 0) TReverb(room, 0.5, rate_).apply(out, wet, true);
    return out;
}
