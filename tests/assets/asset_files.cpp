/*
 * Reads generated BMP and WAV files back from their raw bytes, and gives the tests a scratch
 * folder and a way to run shell commands. ReadBytes loads a whole file. ParseBmp and ParseWav then
 * decode it through the little-endian helpers U16, U32 and Tag, and each of these throws
 * std::runtime_error rather than read past the end, so a truncated file fails as an error. TempDir
 * makes a uniquely named folder that its destructor removes. RunShell and Quote let tests start
 * external tools with paths that may hold spaces or quotes.
 */
#include "asset_files.h"

#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace assets_test {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  // Reads to end of file through the stream buffer in binary mode, so no byte is translated and an
  // empty file gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {
uint32_t U16(const std::vector<uint8_t>& b, size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("file ends inside a header");
  // Little-endian: the bytes 0x34 0x12 at at give 0x1234.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8;
}
// Two little-endian halves, low half first; the bounds check in each U16 call covers all four
// bytes.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("file ends inside a chunk tag");
  return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
}
}  // namespace

Bmp ParseBmp(const std::vector<uint8_t>& b) {
  Bmp bmp;
  // 54 is the 14-byte file header plus the 40-byte info header, so every fixed offset read below,
  // up to 34+4, lies inside the buffer.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("no BM signature");
  bmp.file_size_field = U32(b, 2);
  bmp.pixel_offset = U32(b, 10);
  bmp.info_size = U32(b, 14);
  bmp.width = int32_t(U32(b, 18));
  bmp.height = int32_t(U32(b, 22));
  bmp.planes = uint16_t(U16(b, 26));
  bmp.bits = uint16_t(U16(b, 28));
  bmp.compression = U32(b, 30);
  bmp.image_size_field = U32(b, 34);
  if (bmp.bits != 24 || bmp.compression != 0) throw std::runtime_error("not 24-bit uncompressed");
  if (bmp.width <= 0 || bmp.height == 0) throw std::runtime_error("bad size");
  // A positive height means the rows are stored bottom-up, a negative one top-down.
  const bool bottom_up = bmp.height > 0;
  const int rows = bottom_up ? bmp.height : -bmp.height;
  // Each stored row is padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up
  // to 16.
  const size_t stride = (size_t(bmp.width) * 3 + 3) & ~size_t(3);
  // Checked before any pixel is read, so the loops below stay inside the buffer.
  if (bmp.pixel_offset + stride * rows > b.size()) throw std::runtime_error("pixel data cut short");
  // From here on, height holds the row count and is positive whatever sign the file used.
  bmp.height = rows;
  bmp.pixels.resize(size_t(bmp.width) * rows);
  for (int y = 0; y < rows; ++y) {
    // When the file is bottom-up, output row y comes from stored row rows-1-y, so pixels always
    // end up top row first.
    size_t row = bmp.pixel_offset + stride * size_t(bottom_up ? rows - 1 - y : y);
    for (int x = 0; x < bmp.width; ++x) {
      const uint8_t* p = &b[row + size_t(x) * 3];
      // Stored byte order is blue, green, red, packed here as 0xRRGGBB.
      bmp.pixels[size_t(y) * bmp.width + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  }
  return bmp;
}

Wav ParseWav(const std::vector<uint8_t>& b) {
  if (Tag(b, 0) != "RIFF" || Tag(b, 8) != "WAVE") throw std::runtime_error("not RIFF WAVE");
  // The RIFF size counts everything after its own field, so it must equal the file size minus 8.
  if (U32(b, 4) != b.size() - 8) throw std::runtime_error("RIFF size does not match the file");
  Wav wav;
  bool have_fmt = false, have_data = false;
  size_t pos = 12;
  // Each chunk is an 8-byte header, tag then size, followed by its body.
  while (pos + 8 <= b.size()) {
    std::string tag = Tag(b, pos);
    uint32_t size = U32(b, pos + 4);
    size_t body = pos + 8;
    if (body + size > b.size()) throw std::runtime_error("chunk " + tag + " runs past the end");
    if (tag == "fmt ") {
      if (size < 16) throw std::runtime_error("fmt chunk too short");
      wav.format_tag = uint16_t(U16(b, body));
      wav.channels = uint16_t(U16(b, body + 2));
      wav.sample_rate = U32(b, body + 4);
      wav.byte_rate = U32(b, body + 8);
      wav.block_align = uint16_t(U16(b, body + 12));
      wav.bits = uint16_t(U16(b, body + 14));
      have_fmt = true;
    } else if (tag == "data") {
      if (!have_fmt) throw std::runtime_error("data before fmt");
      if (wav.bits != 8 && wav.bits != 16) throw std::runtime_error("unexpected sample size");
      if (wav.block_align == 0 || size % wav.block_align != 0) throw std::runtime_error("data not whole frames");
      // Takes the first sample of each frame; for a mono file that is every sample.
      for (size_t i = 0; i < size; i += wav.block_align) {
        // 8-bit data is unsigned around 128, so 0 maps to -1 and 255 to just under 1; 16-bit data
        // is signed, so -32768 maps to -1.
        if (wav.bits == 8)
          wav.samples.push_back((double(b[body + i]) - 128.0) / 128.0);
        else
          wav.samples.push_back(double(int16_t(U16(b, body + i))) / 32768.0);
      }
      have_data = true;
    }
    // A 3-byte chunk at 12 moves pos to 12+8+3+1 = 24.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  // Leftover bytes shorter than a chunk header are rejected rather than ignored, and so is a final
  // odd-sized chunk missing its pad byte, which leaves pos one past the end.
  if (pos != b.size()) throw std::runtime_error("trailing bytes after the last chunk");
  if (!have_fmt || !have_data) throw std::runtime_error("fmt or data chunk missing");
  return wav;
}

TempDir::TempDir() {
  // The counter keeps folders made within one process apart; the random_device value keeps apart
  // processes that share the temp folder.
  static std::atomic<int> counter{0};
  std::random_device seed;
  path_ = std::filesystem::temp_directory_path() /
          ("mogu_assets_test_" + std::to_string(seed()) + "_" + std::to_string(counter++));
  // This overload throws std::filesystem::filesystem_error when the folder cannot be made.
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(path_, ignored);
}

int RunShell(const std::string& command_line) {
  int status = std::system(command_line.c_str());
  // A command ended by a signal reports -1 instead of an exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const std::filesystem::path& p) {
  std::string out = "'";
  // Single-quotes for the POSIX shell: each embedded quote becomes '\'' (close, escaped quote,
  // reopen), so a/it's becomes 'a/it'\''s'.
  for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace assets_test
