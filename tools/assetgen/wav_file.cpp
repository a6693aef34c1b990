/*
 * Builds a complete mono PCM WAVE file in memory: a 44-byte header with RIFF, fmt and data chunks,
 * then every sample clipped to -1..1 and stored in 8 or 16 bits.
 */
#include "wav_file.h"

#include "little_endian.h"

#include <cmath>
#include <stdexcept>

namespace {
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWavMono(const PcmFormat& format, const std::vector<double>& samples) {
  if (format.bits != 8 && format.bits != 16) throw std::invalid_argument("EncodeWavMono: bits must be 8 or 16");
  if (format.sample_rate <= 0) throw std::invalid_argument("EncodeWavMono: sample rate must be positive");
  const uint32_t block = uint32_t(format.bits / 8);
  const uint32_t data_bytes = uint32_t(samples.size()) * block;
  const uint32_t pad = data_bytes & 1;  // RIFF chunks keep an even size

  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes + pad);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after this field: 4 for WAVE, 8 + 16 for the fmt chunk, and
  // the data chunk with its header and pad byte.
  Put32(out, 4 + (8 + 16) + (8 + data_bytes + pad));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, uint32_t(format.sample_rate));
  Put32(out, uint32_t(format.sample_rate) * block);
  Put16(out, block);
  Put16(out, uint32_t(format.bits));
  PutTag(out, "data");
  Put32(out, data_bytes);
  for (double s : samples) {
    if (!(s >= -1.0)) s = -1.0;  // NaN too
    if (s > 1.0) s = 1.0;
    if (format.bits == 8) {
      // 8-bit samples are unsigned around 128, so -1 gives 1, 0 gives 128 and 1 gives 255.
      out.push_back(uint8_t(128 + std::lround(s * 127.0)));
    } else {
      Put16(out, uint16_t(int16_t(std::lround(s * 32767.0))));
    }
  }
  if (pad) out.push_back(0);
  return out;
}
