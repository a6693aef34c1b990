#pragma once
// RIFF WAVE files holding mono PCM.
#include <cstdint>
#include <vector>

struct PcmFormat {
  int bits = 16;        // 8 (unsigned) or 16 (signed, little-endian)
  int sample_rate = 22050;
};

// samples lie in -1..1; values beyond are clipped.
std::vector<uint8_t> EncodeWavMono(const PcmFormat& format, const std::vector<double>& samples);
