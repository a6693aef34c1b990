// mogu_assetgen: makes the game's pictures, sounds and first save file.
//
//   mogu_assetgen picture <palette.txt> <map.txt> <out.bmp>
//   mogu_assetgen sound <sound.txt> <out.wav>
//   mogu_assetgen save <out my.dat>
//
// An output is written whole or not at all, so a failed run never leaves a
// file that a later build would take as up to date.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "bmp_file.h"
#include "fresh_save.h"
#include "pixel_map.h"
#include "source_text.h"
#include "synth.h"
#include "wav_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictureSize = 32;  // the game lays out all its drawing for 32 x 32

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error(file.string() + ": cannot read");
  return text.str();
}

template <typename Bytes>
void WriteWhole(const fs::path& file, const Bytes& bytes) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  fs::path temp = file;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw std::runtime_error(file.string() + ": cannot write");
    }
  }
  fs::rename(temp, file);
}

int Usage() {
  std::cerr << "usage: mogu_assetgen picture <palette.txt> <map.txt> <out.bmp>\n"
               "       mogu_assetgen sound <sound.txt> <out.wav>\n"
               "       mogu_assetgen save <out my.dat>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "picture" && argc == 5) {
      fs::path palette_file = argv[2], map_file = argv[3];
      Palette palette = Palette::Parse(ReadText(palette_file), palette_file.string());
      Image image = ParsePixelMap(ReadText(map_file), palette, map_file.string(), kPictureSize, kPictureSize);
      WriteWhole(argv[4], EncodeBmp24(image));
    } else if (command == "sound" && argc == 4) {
      fs::path source = argv[2];
      SoundRecipe recipe = ParseSoundRecipe(ReadText(source), source.string());
      WriteWhole(argv[3], EncodeWavMono(recipe.format, RenderSound(recipe)));
    } else if (command == "save" && argc == 3) {
      WriteWhole(argv[2], FreshSaveBytes());
    } else {
      return Usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "mogu_assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
