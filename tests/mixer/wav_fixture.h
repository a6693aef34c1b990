#pragma once
// Wave files written byte by byte for the tests and benchmarks, so that every
// fixture says exactly what it holds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wavfix {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

struct Format {
  uint16_t tag = 1;  // 1 PCM, 2 MS ADPCM, 3 IEEE float, 0xFFFE extensible
  uint16_t channels = 2;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint16_t sub_tag = 1;  // the extensible format's sub-format
};

// A RIFF/WAVE file with a fmt chunk and a data chunk, plus an optional chunk
// before the data that a reader has to skip.
inline std::vector<uint8_t> WaveBytes(const Format& f, const std::vector<uint8_t>& data,
                                      bool extra_chunk = false) {
  std::vector<uint8_t> fmt;
  const uint16_t block = uint16_t(f.channels * f.bits / 8);
  Put16(fmt, f.tag);
  Put16(fmt, f.channels);
  Put32(fmt, f.rate);
  Put32(fmt, f.rate * block);
  Put16(fmt, block);
  Put16(fmt, f.bits);
  if (f.tag == 0xFFFE) {
    static const uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    Put16(fmt, 22);
    Put16(fmt, f.bits);
    Put32(fmt, f.channels == 1 ? 0x4 : 0x3);
    Put16(fmt, f.sub_tag);
    fmt.insert(fmt.end(), guid_tail, guid_tail + 14);
  }
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, uint32_t(fmt.size()));
  b.insert(b.end(), fmt.begin(), fmt.end());
  if (extra_chunk) {
    PutTag(b, "LIST");
    Put32(b, 5);
    b.insert(b.end(), {'I', 'N', 'F', 'O', 'x', 0});  // odd size, padded
  }
  PutTag(b, "data");
  Put32(b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() & 1) b.push_back(0);
  const uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
  return b;
}

inline std::vector<uint8_t> Pcm16(uint32_t rate, uint16_t channels, const std::vector<int16_t>& s) {
  std::vector<uint8_t> data;
  for (int16_t v : s) Put16(data, uint16_t(v));
  return WaveBytes({1, channels, rate, 16, 1}, data);
}

inline std::vector<uint8_t> Pcm8(uint32_t rate, uint16_t channels, const std::vector<uint8_t>& s) {
  return WaveBytes({1, channels, rate, 8, 1}, s);
}

// Interleaved stereo frames whose every sample is unique within the wave and
// tells its wave apart from others: left = base + i, right = -(base + i).
inline std::vector<int16_t> Ramp(int base, int frames) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(int16_t(base + i));
    s.push_back(int16_t(-(base + i)));
  }
  return s;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder under the system's temporary folder, removed with everything
// in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mogu3-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
      had_ = true;
    }
    Set(name, value);
  }
  ~ScopedEnv() {
    Set(name_.c_str(), had_ ? old_.c_str() : nullptr);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

  std::string name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace wavfix
