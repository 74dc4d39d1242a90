#include "Sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "Files.h"
#include "SoundStream.h"

// Decoded PCM ready for one OpenAL buffer.
struct TPcm {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int rate = 0;
};

class TSound {
public:
    ~TSound();
    bool loop = false;
    unsigned buffer = 0;       // 0 without a device
    unsigned generation = 0;   // device the buffer belongs to
    std::vector<uint8_t> ogg;  // an Ogg Vorbis file, decoded as each channel plays it
    std::string wavFile;       // a WAV file, made a buffer when first played
};

namespace {

struct Channel {
    ALuint source = 0;
    TSoundPtr sound;  // keeps the buffer alive while the source uses it
    bool paused = false;
    std::unique_ptr<TSoundStream> stream;  // an Ogg sound's decoder and buffers
    bool stopped = false;                  // a stream stopped by the game
};

// A stream's source also stops when it runs dry: the stream knows its end.
bool channelDone(const Channel& ch) {
    if (ch.paused) return false;
    if (ch.stream) return ch.stopped || ch.stream->finished(ch.source);
    ALint state = AL_STOPPED;
    alGetSourcei(ch.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

struct AudioState {
    bool tried = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    unsigned generation = 0;
    std::map<TChannel, Channel> channels;
    TChannel nextHandle = 1;
    // Opens the device while the main thread starts up (OpenSoundAhead).
    std::thread opener;

    // The main thread reads the state only once the opener is done.
    void waitForOpener() {
        if (opener.joinable()) opener.join();
    }
    ~AudioState() { waitForOpener(); }
};

AudioState& au() {
    static AudioState s;
    return s;
}

uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t le32(const uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }

// RIFF/WAVE with PCM 8/16-bit or 32-bit float, mono or stereo.
bool decodeWav(const std::vector<uint8_t>& b, TPcm& out, bool headerOnly) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        size_t len = le32(chunk + 4);
        size_t body = at + 8;
        size_t avail = b.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && len >= 16 && avail >= 16) {
            format = int(le16(chunk + 8));
            channels = int(le16(chunk + 10));
            rate = le32(chunk + 12);
            bits = int(le16(chunk + 22));
            if (format == 0xFFFE && len >= 40 && avail >= 40) format = int(le16(chunk + 32));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b.data() + body;
            dataSize = std::min(len, avail);  // a truncated file keeps what it has
            break;
        }
        at = body + len + (len & 1);
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16);
    const bool flt = format == 3 && bits == 32;
    if (!data || (!pcm && !flt) || (channels != 1 && channels != 2) || rate == 0 || rate > 384000)
        return false;
    out.channels = channels;
    out.rate = int(rate);
    if (headerOnly) return true;
    const size_t frameBytes = size_t(bits / 8) * channels;
    const size_t n = (dataSize / frameBytes) * channels;
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (bits == 8) {
            out.samples[i] = int16_t((int(data[i]) - 128) << 8);
        } else if (bits == 16) {
            out.samples[i] = int16_t(le16(data + i * 2));
        } else {
            uint32_t u = le32(data + i * 4);
            float f;
            std::memcpy(&f, &u, 4);
            out.samples[i] = int16_t(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
        }
    }
    return true;
}

bool decodeOgg(const std::vector<uint8_t>& b, TPcm& out, bool headerOnly) {
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
    TOggMemory mf{&b};
    OggVorbis_File vf;
    if (ov_open_callbacks(&mf, &vf, nullptr, 0, OggMemoryCallbacks()) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    bool ok = info && (info->channels == 1 || info->channels == 2) && info->rate > 0;
    if (ok) {
        out.channels = info->channels;
        out.rate = int(info->rate);
    }
    if (ok && !headerOnly) {
        char buf[16384];
        int section = 0;
        std::vector<char> all;
        while (true) {
            long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
            if (n == OV_HOLE) continue;
            if (n <= 0) break;  // end, or a damaged stream: keep what decoded
            all.insert(all.end(), buf, buf + n);
        }
        out.samples.resize(all.size() / 2);
        std::memcpy(out.samples.data(), all.data(), out.samples.size() * 2);
    }
    ov_clear(&vf);
    return ok;
}

// Channels whose sources have finished are let go, so sources are reused.
void reapFinished() {
    auto& chans = au().channels;
    for (auto it = chans.begin(); it != chans.end();) {
        if (channelDone(it->second)) {
            alDeleteSources(1, &it->second.source);
            it = chans.erase(it);
        } else {
            ++it;
        }
    }
}

Channel* findChannel(TChannel c) {
    if (!SoundAvailable()) return nullptr;
    auto it = au().channels.find(c);
    return it == au().channels.end() ? nullptr : &it->second;
}

// A WAV sound's buffer, made on its first play on this device; a file that
// no longer decodes stays silent.
void makeBuffer(TSound& sound) {
    if (sound.wavFile.empty() || (sound.buffer && sound.generation == au().generation)) return;
    sound.buffer = 0;
    std::vector<uint8_t> bytes;
    TPcm pcm;
    if (!ReadBinaryFile(fromUtf8(sound.wavFile), bytes) || !decodeWav(bytes, pcm, false) || pcm.samples.empty()) {
        sound.wavFile.clear();
        return;
    }
    alGetError();
    ALuint buf = 0;
    alGenBuffers(1, &buf);
    alBufferData(buf, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 ALsizei(pcm.samples.size() * 2), pcm.rate);
    if (alGetError() == AL_NO_ERROR) {
        sound.buffer = buf;
        sound.generation = au().generation;
    } else {
        alDeleteBuffers(1, &buf);
    }
}

TChannel startChannel(const TSoundPtr& sound, float volume, bool paused) {
    if (!sound) return 0;
    AudioState& s = au();
    const bool device = InitSound();
    if (device) makeBuffer(*sound);
    const bool streamed = !sound->ogg.empty();
    if (!device || (!streamed && (!sound->buffer || sound->generation != s.generation)))
        return s.nextHandle++;  // silent: a real handle that never plays
    reapFinished();
    ALuint src = 0;
    alGetError();
    alGenSources(1, &src);
    if (alGetError() != AL_NO_ERROR) return s.nextHandle++;
    Channel ch;
    ch.source = src, ch.sound = sound, ch.paused = paused;
    if (streamed) {
        ch.stream = std::make_unique<TSoundStream>(sound->ogg, sound->loop);
        if (!ch.stream->start(src)) {
            ch.stream.reset();
            alDeleteSources(1, &src);
            return s.nextHandle++;
        }
    } else {
        alSourcei(src, AL_BUFFER, ALint(sound->buffer));
        alSourcei(src, AL_LOOPING, sound->loop ? AL_TRUE : AL_FALSE);
    }
    alSourcef(src, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3D placement
    if (!paused) alSourcePlay(src);
    TChannel h = s.nextHandle++;
    s.channels[h] = std::move(ch);
    return h;
}

}  // namespace

TSound::~TSound() {
    if (buffer && generation == au().generation && au().context) alDeleteBuffers(1, &buffer);
}

namespace {

bool openDevice() {
    AudioState& s = au();
    if (s.tried) return s.context != nullptr;
    s.tried = true;
    s.device = alcOpenDevice(nullptr);
    if (!s.device) return false;
    s.context = alcCreateContext(s.device, nullptr);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        s.context = nullptr;
        s.device = nullptr;
        return false;
    }
    ++s.generation;
    static bool registered = false;
    if (!registered) std::atexit(ShutdownSound);  // close the device before the library unloads
    registered = true;
    return true;
}

}  // namespace

void OpenSoundAhead() {
    AudioState& s = au();
    if (s.tried || s.opener.joinable()) return;
    s.opener = std::thread([] { openDevice(); });
}

bool InitSound() {
    au().waitForOpener();
    return openDevice();
}

bool SoundAvailable() {
    au().waitForOpener();
    return au().context != nullptr;
}

void ShutdownSound() {
    AudioState& s = au();
    s.waitForOpener();
    if (s.context) {
        for (auto& [h, ch] : s.channels) {
            alSourceStop(ch.source);
            alDeleteSources(1, &ch.source);
        }
        s.channels.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        ++s.generation;  // buffers of the old device are gone
    }
    s.channels.clear();
    s.context = nullptr;
    s.device = nullptr;
    s.tried = false;
}

TSoundPtr LoadSound(UStringView path, bool loop) {
    // Only checked here: a WAV file becomes a buffer when first played, an
    // Ogg file is decoded as it plays, and without a device neither is. So
    // a WAV file's head is read first, and the whole of any other file.
    constexpr size_t kWavHead = 4096;
    std::vector<uint8_t> bytes;
    if (!ReadBinaryFileHead(path, kWavHead, bytes)) return nullptr;
    TPcm pcm;
    bool wav = decodeWav(bytes, pcm, true);
    if (!wav && bytes.size() == kWavHead) {
        if (!ReadBinaryFile(path, bytes)) return nullptr;
        wav = decodeWav(bytes, pcm, true);
    }
    const bool device = InitSound();
    if (!wav && !decodeOgg(bytes, pcm, true)) return nullptr;
    auto sound = std::make_shared<TSound>();
    sound->loop = loop;
    // Kept whole: the model reader changes the current folder before the first play.
    std::error_code ec;
    if (device && wav) sound->wavFile = std::filesystem::absolute(ResolvePath(path), ec).string();
    if (device && !wav) sound->ogg = std::move(bytes);
    return sound;
}

TChannel PlaySound(const TSoundPtr& sound, float volume) { return startChannel(sound, volume, false); }
TChannel CueSound(const TSoundPtr& sound) { return startChannel(sound, 1.0f, true); }

bool ChannelPlaying(TChannel channel) {
    Channel* ch = findChannel(channel);
    if (!ch) return false;
    if (ch->paused) return true;
    if (ch->stream) return !channelDone(*ch);
    ALint state = AL_STOPPED;
    alGetSourcei(ch->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

TChannelProgress ChannelProgress(TChannel channel) {
    Channel* ch = findChannel(channel);
    if (!ch || !ch->stream) return {};
    return {ch->stream->framesPlayed(ch->source), ch->stream->framesQueued()};
}

void StopChannel(TChannel channel) {
    Channel* ch = findChannel(channel);
    if (!ch) return;
    alSourceStop(ch->source);
    ch->paused = false;
    ch->stopped = true;
}

void PauseChannel(TChannel channel) {
    Channel* ch = findChannel(channel);
    if (!ch) return;
    ALint state = AL_STOPPED;
    alGetSourcei(ch->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
        alSourcePause(ch->source);
        ch->paused = true;
    }
}

void ResumeChannel(TChannel channel) {
    Channel* ch = findChannel(channel);
    if (!ch || !ch->paused) return;
    alSourcePlay(ch->source);
    ch->paused = false;
}

void SetChannelVolume(TChannel channel, float volume) {
    if (Channel* ch = findChannel(channel)) alSourcef(ch->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void StopAllChannels() {
    if (!SoundAvailable()) return;
    for (auto& [h, ch] : au().channels) {
        alSourceStop(ch.source);
        ch.paused = false;
        ch.stopped = true;
    }
}

void UpdateSoundStreams() {
    if (!SoundAvailable()) return;
    for (auto& [h, ch] : au().channels)
        if (ch.stream && !ch.stopped) ch.stream->update(ch.source, ch.paused);
}
