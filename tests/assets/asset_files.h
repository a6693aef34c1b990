#pragma once
// Readers for the generated files, written from the file formats rather than
// from the generator, so that a generator fault cannot hide behind a matching
// reader fault.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets_test {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);

struct Bmp {
  // header fields as stored
  uint32_t file_size_field = 0, pixel_offset = 0, info_size = 0, compression = 0, image_size_field = 0;
  int32_t width = 0, height = 0;
  uint16_t planes = 0, bits = 0;
  // 0xRRGGBB, row by row from the top
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
// Throws std::runtime_error for anything that is not a 24-bit uncompressed BMP.
Bmp ParseBmp(const std::vector<uint8_t>& bytes);

struct Wav {
  uint16_t format_tag = 0, channels = 0, block_align = 0, bits = 0;
  uint32_t sample_rate = 0, byte_rate = 0;
  std::vector<double> samples;  // -1..1
  double seconds() const { return sample_rate ? double(samples.size()) / sample_rate : 0.0; }
};
// Walks the RIFF chunks; throws std::runtime_error when the file is malformed.
Wav ParseWav(const std::vector<uint8_t>& bytes);

// A fresh folder under the system's temp folder, removed again at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs a command line through the shell; returns its exit status.
int RunShell(const std::string& command_line);
std::string Quote(const std::filesystem::path& p);

inline const std::filesystem::path kRuntimeDir = MOGU_RUNTIME_DIR;
inline const std::filesystem::path kAssetsDir = MOGU_ASSETS_SOURCE_DIR;

inline const std::vector<std::string> kPictures = {"1", "2", "3", "4", "5", "6", "7", "8", "end", "end2", "p", "change"};
inline const std::vector<std::string> kSounds = {"1", "at1", "2", "3", "4"};

}  // namespace assets_test
