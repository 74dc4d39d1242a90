// A small sequencer: parts (an instrument with a level and a place in the
// stereo field), notes in beats, and helpers that turn written note lists,
// chord progressions and drum grids into notes. A song renders as a loop:
// whatever rings past its end sounds again over its start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TBuffer.h"
#include "TInstrument.h"

// One chord of a progression: its place in beats, root pitch class and the
// intervals above the root.
struct TChord {
    double beat = 0, beats = 0;
    int root = 0;
    std::vector<int> intervals;
    // The chord's tones placed closest to `centre` (MIDI), sorted upwards:
    // neighbouring chords then move by small steps.
    std::vector<int> voicing(int centre) const;
};

// "C5" -> 72, "F#4" -> 66, "Bb3" -> 58; throws std::invalid_argument.
int parsePitch(std::string_view name);
// "C", "Am", "G7", "Fmaj7", "Dm7", "Csus4", "C6", "Bb/D" is not supported.
TChord parseChord(std::string_view symbol);

class TSong {
public:
    TSong(double bpm, int beatsPerBar, int bars, int rate, int channels, uint32_t seed);

    int part(TInstrumentPtr instrument, float gain, float pan = 0);
    void note(int part, double beat, double beats, double pitch, float velocity);

    // Space-separated notes "E5:1 D5 C5:.5 r:2": a pitch or r (rest), then
    // an optional length in beats that holds for the notes after it; "-" as
    // a note lengthens the one before. Returns the beat after the last note.
    double melody(int part, double startBeat, std::string_view notes, float velocity);
    // "C Am:2 F G": chord symbols, each a bar long unless ":bars" says more;
    // repeated to fill the song.
    std::vector<TChord> progression(std::string_view chords) const;

    // Sustained chords voiced around `centre`.
    void pads(int part, const std::vector<TChord>& chords, int centre, float velocity);
    // A pattern of chord-tone indices per step ("0 1 2 1", "." rests, an
    // index past the voicing climbs an octave), restarting at every chord.
    void arpeggio(int part, const std::vector<TChord>& chords, std::string_view pattern, double stepBeats,
                  int centre, float velocity, double noteBeats);
    // Bass tokens per step: R root, 3 third, 5 fifth, 8 octave, . rest, -
    // holds; restarting at every chord.
    void bassline(int part, const std::vector<TChord>& chords, std::string_view pattern, double stepBeats,
                  int octave, float velocity);
    // One bar of drum grid repeated over the song: x strong, o soft, . rest.
    // `fromBar`/`toBar` limit it (toBar exclusive, 0 = to the end).
    void drums(int part, std::string_view bar, float velocity, int fromBar = 0, int toBar = 0);

    double beats() const { return double(beatsPerBar_ * bars_); }
    double seconds() const { return beats() * 60.0 / bpm_; }
    int beatsPerBar() const { return beatsPerBar_; }

    // The loop with its room around it (`wet` 0 dry).
    TBuffer render(float wet, double room) const;

private:
    struct Part {
        TInstrumentPtr instrument;
        float gain, pan;
    };
    struct Note {
        int part;
        double beat, beats, pitch;
        float velocity;
    };
    double bpm_;
    int beatsPerBar_, bars_, rate_, channels_;
    uint32_t seed_;
    std::vector<Part> parts_;
    std::vector<Note> notes_;
};
