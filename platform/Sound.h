// Sound output through OpenAL Soft. When no device opens, every call still
// works and nothing is heard (channels report "not playing").
#pragma once

#include <memory>

#include "Text.h"

class TSound;
using TSoundPtr = std::shared_ptr<TSound>;

// Opens the device once (called lazily by the first load or play).
bool InitSound();
// Starts opening the device on a thread of its own, so that start-up goes
// on meanwhile; the first call that needs the device waits for it.
void OpenSoundAhead();
bool SoundAvailable();
void ShutdownSound();

// WAV (PCM 8/16-bit, mono/stereo) or Ogg Vorbis; chosen by content, not by
// name. Null when the file cannot be read. `loop` makes every channel of this
// sound repeat.
TSoundPtr LoadSound(UStringView path, bool loop = false);

// A channel handle; 0 is "no channel".
using TChannel = int;
TChannel PlaySound(const TSoundPtr& sound, float volume = 1.0f);  // new channel
// Like PlaySound but starts paused (volume can be set before it is heard).
TChannel CueSound(const TSoundPtr& sound);
bool ChannelPlaying(TChannel channel);   // paused counts as playing
// How far a streamed (Ogg) channel has got, in sample frames: played, and
// decoded onto its source so far. Zero for other channels.
struct TChannelProgress {
    long played = 0, queued = 0;
};
TChannelProgress ChannelProgress(TChannel channel);
void StopChannel(TChannel channel);
void PauseChannel(TChannel channel);
void ResumeChannel(TChannel channel);
void SetChannelVolume(TChannel channel, float volume);  // 0..1
void StopAllChannels();
// Refills the buffers of the Ogg sounds playing; Poll calls it every frame.
void UpdateSoundStreams();
