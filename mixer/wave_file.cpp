#include "wave_file.h"

#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The tail of KSDATAFORMAT_SUBTYPE_PCM after its leading 16-bit format tag.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// SDL's loader also decodes ADPCM, a-law, mu-law and float files; the game's
// sounds are plain PCM, and anything else is refused here so that a damaged
// or foreign file fails the same way on every machine.
void CheckPcm(const std::vector<uint8_t>& b, const std::string& name) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    throw MixerError("\"" + name + "\" is not a wave file");
  }
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t size = Le32(b.data() + at + 4);
    const uint8_t* body = b.data() + at + 8;
    const std::size_t avail = b.size() - (at + 8);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) throw MixerError("\"" + name + "\" has a damaged format chunk");
      const uint16_t tag = Le16(body);
      if (tag == kFormatPcm) return;
      if (tag == kFormatExtensible && size >= 40 && avail >= 40 && Le16(body + 24) == kFormatPcm &&
          std::memcmp(body + 26, kPcmGuidTail, sizeof kPcmGuidTail) == 0) {
        return;
      }
      throw MixerError("\"" + name + "\" is not a PCM wave file (format " + std::to_string(tag) + ")");
    }
    if (size > avail) break;
    at += 8 + std::size_t(size) + (size & 1u);
  }
  throw MixerError("\"" + name + "\" has no format chunk");
}

// SDL allocates what a chunk's header claims before it reads the chunk, so a
// file of a hundred bytes claiming gigabytes would have them allocated. A
// chunk claiming more than the file holds is the last one; SDL decodes only
// what is there of it anyway (up to the first incomplete block), so claiming
// exactly that changes no sample. Returns the bytes to decode: `b` itself, or
// `patched` holding a copy with the claim cut down.
const std::vector<uint8_t>& WithHonestChunkSizes(const std::vector<uint8_t>& b, std::vector<uint8_t>& patched) {
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t size = Le32(b.data() + at + 4);
    const std::size_t avail = b.size() - (at + 8);
    if (size > avail) {
      patched = b;
      const uint32_t honest = static_cast<uint32_t>(avail);
      for (int i = 0; i < 4; ++i) patched[at + 4 + i] = uint8_t(honest >> (8 * i));
      return patched;
    }
    at += 8 + std::size_t(size) + (size & 1u);
  }
  return b;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) throw MixerError("cannot open wave file \"" + path + "\": " + std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (n < sizeof chunk) break;
  }
  if (std::ferror(f.get())) {
    throw MixerError("cannot read wave file \"" + path + "\": " + std::strerror(errno));
  }
  return bytes;
}

}  // namespace

WaveHandle DecodeWave(const std::vector<uint8_t>& bytes, int out_rate, const std::string& name) {
  CheckPcm(bytes, name);
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    throw MixerError("\"" + name + "\" is too large for a sound effect");
  }

  std::vector<uint8_t> patched;
  const std::vector<uint8_t>& honest = WithHonestChunkSizes(bytes, patched);
  SDL_RWops* rw = SDL_RWFromConstMem(honest.data(), static_cast<int>(honest.size()));
  if (!rw) throw MixerError("cannot read \"" + name + "\": " + SDL_GetError());
  SDL_AudioSpec spec;
  Uint8* raw = nullptr;
  Uint32 raw_len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &raw, &raw_len)) {
    throw MixerError("\"" + name + "\" is not a usable wave file: " + SDL_GetError());
  }
  std::unique_ptr<Uint8, void (*)(Uint8*)> raw_owner(raw, &SDL_FreeWAV);

  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                      MixerSettings::kChannels, out_rate);
  if (built < 0) {
    throw MixerError("cannot convert \"" + name + "\" to the output format: " + SDL_GetError());
  }

  auto wave = std::make_shared<WaveData>();
  wave->rate = out_rate;
  const std::size_t frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  const std::size_t in_len = frame_bytes ? raw_len / frame_bytes * frame_bytes : 0;
  if (in_len == 0) return wave;

  // A tiny file at a rate of a few hertz would be stretched to gigabytes at
  // the output rate; refused before anything that size is allocated. The
  // converter's buffer is at most four times its output for any wave within
  // the limit, and is held to that too.
  const uint64_t in_frames = in_len / frame_bytes;
  const uint64_t out_frames = spec.freq > 0 ? in_frames * uint64_t(out_rate) / uint64_t(spec.freq) + 1 : 0;
  const uint64_t work_bytes = cvt.needed ? uint64_t(in_len) * uint64_t(cvt.len_mult) : 0;
  if (spec.freq <= 0 || out_frames * MixerSettings::kChannels * sizeof(int16_t) > kMaxWaveBytes ||
      work_bytes > 4 * uint64_t(kMaxWaveBytes)) {
    throw MixerError("\"" + name + "\" is too long for a sound effect");
  }

  if (cvt.needed && in_len > static_cast<std::size_t>(INT_MAX / cvt.len_mult)) {
    throw MixerError("\"" + name + "\" is too long to convert to the output format");
  }
  if (!cvt.needed) {
    wave->samples.resize(in_len / sizeof(int16_t));
    std::memcpy(wave->samples.data(), raw, in_len);
  } else {
    // The converter works in place in a buffer len_mult times the input.
    std::vector<Uint8> work(in_len * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), raw, in_len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(in_len);
    if (SDL_ConvertAudio(&cvt) < 0) {
      throw MixerError("cannot convert \"" + name + "\" to the output format: " + SDL_GetError());
    }
    const std::size_t out_len = static_cast<std::size_t>(cvt.len_cvt) / 4 * 4;
    // A few frames may resample to none at all.
    wave->samples.resize(out_len / sizeof(int16_t));
    if (out_len > 0) std::memcpy(wave->samples.data(), work.data(), out_len);
  }
  wave->frames = wave->samples.size() / MixerSettings::kChannels;
  return wave;
}

WaveHandle LoadWaveFile(const std::string& path, int out_rate) {
  return DecodeWave(ReadFile(path), out_rate, path);
}
