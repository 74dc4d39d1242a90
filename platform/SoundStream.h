// Ogg Vorbis sounds played as they decode: a few short buffers queued on the
// channel's source and refilled as they finish, so a long piece of music
// costs neither a decode at load nor its whole length in memory.
#pragma once

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <deque>
#include <vector>

// An Ogg file in memory as vorbisfile reads it.
struct TOggMemory {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};
ov_callbacks OggMemoryCallbacks();

class TSoundStream {
public:
    // Over the bytes of an Ogg Vorbis file, which must outlive the stream.
    TSoundStream(const std::vector<uint8_t>& ogg, bool loop);
    ~TSoundStream();
    TSoundStream(const TSoundStream&) = delete;
    TSoundStream& operator=(const TSoundStream&) = delete;

    bool opened() const { return open_; }
    // Queues the first buffers on the source; false when nothing decodes.
    bool start(ALuint source);
    // Refills and requeues the buffers the source has finished; a source that
    // ran dry while the game was busy is started again unless `paused`.
    void update(ALuint source, bool paused);
    // The end was played (never, for a looping sound).
    bool finished(ALuint source) const;
    // Sample frames played so far, and queued so far (played included).
    long framesPlayed(ALuint source) const;
    long framesQueued() const { return framesDone_ + framesInQueue(); }

private:
    static constexpr int kBuffers = 4;
    bool fill(ALuint buffer);
    void queue(ALuint source, ALuint buffer);
    long framesInQueue() const;

    TOggMemory file_;
    OggVorbis_File vf_{};
    bool open_ = false, loop_ = false, ended_ = false;
    ALenum format_ = 0;
    long rate_ = 0;
    int frameBytes_ = 0;
    long lastFill_ = 0;  // frames of the last buffer filled
    ALuint buffers_[kBuffers] = {};
    std::deque<long> queueFrames_;  // frames of each buffer on the source, oldest first
    long framesDone_ = 0;           // frames of the buffers taken off the source
};
