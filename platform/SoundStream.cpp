/*
 * Feeds an OpenAL source from an Ogg Vorbis file held in memory. The constructor opens the decoder
 * and makes the buffers, start fills and queues them, and update takes off the played ones,
 * refills them and queues them again. queueFrames_ mirrors the source's queue as frame counts, and
 * framesDone_ sums the counts taken off, which gives the progress. ended_, set by fill, tells a
 * source that has reached its end from one that merely ran dry.
 */
#include "SoundStream.h"

#include <algorithm>
#include <cstring>

namespace {

size_t memRead(void* ptr, size_t size, size_t count, void* src) {
    auto* m = static_cast<TOggMemory*>(src);
    if (size == 0) return 0;
    // Copies whole items only: with 10 bytes left and a size of 4, n is at most 2 and pos moves by
    // 8.
    size_t n = std::min(count, (m->bytes->size() - m->pos) / size);
    std::memcpy(ptr, m->bytes->data() + m->pos, n * size);
    m->pos += n * size;
    return n;
}

int memSeek(void* src, ogg_int64_t off, int whence) {
    auto* m = static_cast<TOggMemory*>(src);
    long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (long long)m->pos : (long long)m->bytes->size();
    long long p = base + off;
    // The position just past the last byte is valid, as vorbisfile seeks there to learn the
    // length.
    if (p < 0 || p > (long long)m->bytes->size()) return -1;
    m->pos = size_t(p);
    return 0;
}

long memTell(void* src) { return long(static_cast<TOggMemory*>(src)->pos); }

// About a quarter of a second of 44.1 kHz stereo a buffer.
constexpr size_t kChunkBytes = 44100;

}  // namespace

// No close callback: the bytes belong to the caller.
ov_callbacks OggMemoryCallbacks() { return ov_callbacks{memRead, memSeek, nullptr, memTell}; }

TSoundStream::TSoundStream(const std::vector<uint8_t>& ogg, bool loop) : file_{&ogg}, loop_(loop) {
    if (ov_open_callbacks(&file_, &vf_, nullptr, 0, OggMemoryCallbacks()) != 0) return;
    open_ = true;
    const vorbis_info* info = ov_info(&vf_, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0) return;
    format_ = info->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    rate_ = info->rate;
    frameBytes_ = 2 * info->channels;
    alGetError();
    alGenBuffers(kBuffers, buffers_);
    // Zeroed names make start fail and the destructor skip the delete.
    if (alGetError() != AL_NO_ERROR) std::fill(std::begin(buffers_), std::end(buffers_), 0u);
}

TSoundStream::~TSoundStream() {
    if (buffers_[0]) alDeleteBuffers(kBuffers, buffers_);
    if (open_) ov_clear(&vf_);
}

// Decodes the next chunk into the buffer, from the start again when a looping
// sound ends; false once there is nothing more.
bool TSoundStream::fill(ALuint buffer) {
    if (ended_) return false;
    static thread_local std::vector<char> pcm(kChunkBytes);
    size_t have = 0;
    bool rewound = false;
    while (have < kChunkBytes) {
        int section = 0;
        const long n = ov_read(&vf_, pcm.data() + have, int(kChunkBytes - have), 0, 2, 1, &section);
        if (n == OV_HOLE) continue;
        if (n > 0) {
            have += size_t(n);
            rewound = false;
            continue;
        }
        // The end, or a damaged stream: a loop starts over unless that gave nothing.
        if (!loop_ || rewound || ov_pcm_seek(&vf_, 0) != 0) {
            ended_ = true;
            break;
        }
        // Stays set until data arrives, so a loop that decodes nothing cannot spin here.
        rewound = true;
    }
    if (have == 0) return false;
    alBufferData(buffer, format_, pcm.data(), ALsizei(have), ALsizei(rate_));
    // A full chunk of 16-bit stereo is 44100 / 4 = 11025 frames.
    lastFill_ = long(have) / frameBytes_;
    return true;
}

void TSoundStream::queue(ALuint source, ALuint buffer) {
    alSourceQueueBuffers(source, 1, &buffer);
    // lastFill_ describes the latest fill only, so a buffer must be queued before the next one is
    // filled.
    queueFrames_.push_back(lastFill_);
}

long TSoundStream::framesInQueue() const {
    long n = 0;
    for (long f : queueFrames_) n += f;
    return n;
}

long TSoundStream::framesPlayed(ALuint source) const {
    ALint state = AL_STOPPED, offset = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A stopped source has played all it holds (it ran dry) or was stopped.
    if (state == AL_STOPPED) return framesQueued();
    // With 11025 frames taken off and an offset of 500, 11525 have been played.
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);  // from the queue's start
    return framesDone_ + offset;
}

bool TSoundStream::start(ALuint source) {
    if (!format_ || !buffers_[0]) return false;
    int queued = 0;
    for (ALuint b : buffers_) {
        if (!fill(b)) break;
        queue(source, b);
        ++queued;
    }
    return queued > 0;
}

void TSoundStream::update(ALuint source, bool paused) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source, 1, &b);
        // Counts leave in the order the buffers do, so the front one belongs to b.
        framesDone_ += queueFrames_.front();
        queueFrames_.pop_front();
        if (fill(b)) queue(source, b);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (!paused && state == AL_STOPPED && queued > 0) alSourcePlay(source);
}

bool TSoundStream::finished(ALuint source) const {
    if (!ended_) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}
