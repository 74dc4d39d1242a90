// Image file readers and writers behind LoadPixmap / SavePixmapAs* (platform
// internal). Each reader checks its own signature and refuses anything it
// cannot decode completely; none trusts sizes from the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Pixmap.h"

// Pictures larger than this are refused rather than allocated.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 64ll * 1024 * 1024;
bool ImageSizeAcceptable(long long w, long long h);

bool DecodePng(const uint8_t* data, size_t size, TPixmap& out);
bool DecodeJpeg(const uint8_t* data, size_t size, TPixmap& out);
bool DecodeBmp(const uint8_t* data, size_t size, TPixmap& out);
bool DecodeTga(const uint8_t* data, size_t size, TPixmap& out);
// The size from the header only, with the checks the decoder makes of it.
bool ProbePng(const uint8_t* data, size_t size, int& w, int& h);
bool ProbeJpeg(const uint8_t* data, size_t size, int& w, int& h);

bool EncodePng(const TPixmap& pix, int level, std::string& out);
bool EncodeJpeg(const TPixmap& pix, int quality, std::string& out);
