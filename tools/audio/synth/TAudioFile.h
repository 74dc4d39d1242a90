// Writing the generated sounds (16-bit PCM WAV, Ogg Vorbis) and reading them
// back for the checks.
#pragma once

#include <string>

#include "TBuffer.h"

// 16-bit PCM, the buffer's rate and channel count; samples are clamped.
bool writeWav(const std::string& path, const TBuffer& buffer);
// Variable bit rate at `quality` (-0.1 .. 1.0) through the reference encoder.
bool writeOgg(const std::string& path, const TBuffer& buffer, float quality);

// Reads a 16-bit PCM WAV written by writeWav (or any plain PCM16 file).
bool readWav(const std::string& path, TBuffer& out);
// Decodes a whole Ogg Vorbis file.
bool readOgg(const std::string& path, TBuffer& out);
// Either, chosen by the file's first bytes.
bool readSound(const std::string& path, TBuffer& out);
