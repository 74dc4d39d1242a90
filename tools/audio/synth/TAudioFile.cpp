/*
 * Turns a TBuffer into WAV or Ogg Vorbis bytes and back. Both writers build the complete file in
 * memory and pass it to one function that puts it on disk, so an encoding that is refused leaves
 * the target alone. The readers rebuild interleaved float samples, and a front function picks the
 * decoder from the first four bytes. Failures come back as false rather than as exceptions thrown
 * by this code.
 */
#include "TAudioFile.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine. Bits above the lowest
// 16 are dropped.
void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
uint32_t get16(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t get32(const unsigned char* p) { return get16(p) | (get16(p + 2) << 16); }

// Written beside the target and renamed over it, so a failed run never
// leaves a half file that a later build would take as done.
bool writeWhole(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(bytes.data(), std::streamsize(bytes.size()));
        f.flush();
        // The flush above pushes buffered bytes out, so a write error shows here, before the old
        // target is replaced.
        if (!f) return false;
    }
    // The inner block has closed the stream by now, so the renamed file is complete.
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// An empty file counts as success with an empty `out`, so the caller has to check the size.
bool readWhole(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

bool writeWav(const std::string& path, const TBuffer& b) {
    if (b.channels < 1 || b.channels > 2 || b.rate <= 0) return false;
    const uint32_t dataBytes = uint32_t(b.data.size() * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, uint32_t(b.channels));
    put32(s, uint32_t(b.rate));
    // Bytes per second, then bytes per frame: stereo at 22050 Hz gives 88200 and 4.
    put32(s, uint32_t(b.rate * b.channels * 2));
    put16(s, uint32_t(b.channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    s.reserve(s.size() + dataBytes);
    // Triangular dither keeps the quiet tails of reverbs from turning into buzz.
    std::mt19937 rng(12345);
    // Two draws added together give the triangular shape, within one step either way. The
    // generator starts from a fixed seed, so repeated runs add the same noise.
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    for (float x : b.data) {
        float v = std::clamp(x, -1.0f, 1.0f) * 32767.0f + u(rng) + u(rng);
        // Dither can push a full-scale sample past 32767, which would wrap to a negative value in
        // 16 bits, so it is clamped again after rounding. The casts keep the two's complement
        // bits: -1 is stored as FF FF.
        put16(s, uint32_t(uint16_t(int16_t(std::clamp(std::lround(v), -32767L, 32767L)))));
    }
    return writeWhole(path, s);
}

bool writeOgg(const std::string& path, const TBuffer& b, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Fails when the encoder has no mode for this rate, channel count and quality. The info struct
    // still has to be cleared.
    if (vorbis_encode_init_vbr(&vi, b.channels, b.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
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
    // Copies the page at once, because its pointers lead into memory owned by libogg that later
    // calls reuse.
    auto page = [&] {
        out.append(reinterpret_cast<char*>(og.header), size_t(og.header_len));
        out.append(reinterpret_cast<char*>(og.body), size_t(og.body_len));
    };
    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
    // The three header packets must come before any audio. Flushing them afterwards forces out a
    // partly filled page, so the audio starts on a fresh one as Vorbis in Ogg requires.
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og)) page();

    // Moves every block the encoder has ready through analysis and bitrate control into the Ogg
    // stream. Pages are taken just when libogg thinks them full enough; the rest waits for the
    // next call or the final flush.
    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) page();
            }
        }
    };
    const size_t frames = b.frames();
    const size_t chunk = 4096;
    for (size_t at = 0; at < frames; at += chunk) {
        const size_t n = std::min(chunk, frames - at);
        // The encoder wants one array per channel, so the interleaved samples are split here.
        // 10000 frames go in as 4096, 4096 and 1808.
        float** buf = vorbis_analysis_buffer(&vd, int(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < b.channels; ++c) buf[c][i] = b.at(at + i, c);
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    // Writing zero samples marks the end of the stream. Without it the last samples would stay
    // inside the encoder and the final packet would lack its end mark.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) page();
    ogg_stream_clear(&os);
    // The block and the encoder state go before the info struct that the state refers to.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return writeWhole(path, out);
}

// Walks the chunks until it meets "data", skipping unknown ones. `out` is assigned just before
// success, so a rejected file leaves it as it was.
bool readWav(const std::string& path, TBuffer& out) {
    std::vector<unsigned char> b;
    if (!readWhole(path, b) || b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const unsigned char* c = b.data() + at;
        const size_t len = get32(c + 4);
        const size_t body = at + 8;
        if (std::memcmp(c, "fmt ", 4) == 0 && len >= 16 && body + 16 <= b.size()) {
            format = int(get16(c + 8));
            channels = int(get16(c + 10));
            rate = get32(c + 12);
            bits = int(get16(c + 22));
        } else if (std::memcmp(c, "data", 4) == 0) {
            // The format chunk must come first; if it hasn't been seen, `format` is still 0 and
            // the file is refused.
            if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate == 0) return false;
            // A length reaching past the end of the file is cut to the bytes present. The division
            // below then drops an incomplete frame: 1001 stereo bytes give 250 frames.
            const size_t bytes = std::min(len, b.size() - body);
            out = TBuffer(int(rate), channels, bytes / size_t(2 * channels));
            for (size_t i = 0; i < out.data.size(); ++i)
                out.data[i] = float(int16_t(get16(b.data() + body + 2 * i))) / 32768.0f;
            return true;
        }
        // Chunks are padded to an even length, so a body of 5 bytes moves on by 6.
        at = body + len + (len & 1);
    }
    return false;
}

bool readOgg(const std::string& path, TBuffer& out) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    if (!info) {
        ov_clear(&vf);
        return false;
    }
    out = TBuffer(int(info->rate), info->channels, 0);
    float** pcm = nullptr;
    int section = 0;
    long n;
    // Zero means the end of the stream. The decoder owns the per-channel arrays it returns, so
    // they are interleaved into `out` before the next read.
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) != 0) {
        if (n < 0) continue;  // a hole: skip it
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.data.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return true;
}

// Files shorter than four bytes fail. Anything without the Ogg mark goes to readWav, which checks
// its own header.
bool readSound(const std::string& path, TBuffer& out) {
    std::ifstream f(path, std::ios::binary);
    char magic[4] = {};
    if (!f.read(magic, 4)) return false;
    f.close();
    if (std::memcmp(magic, "OggS", 4) == 0) return readOgg(path, out);
    return readWav(path, out);
}
