#pragma once
// A program folder for one test: cg/ with small distinct pictures, dat/ with
// short waves and a save file, in a temporary directory of its own.
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "save_file.h"

class GameFolder {
 public:
  static constexpr const char* kPictures[] = {"1", "2", "3", "4", "5", "6", "7", "8", "end", "end2", "p", "change"};
  static constexpr const char* kSounds[] = {"1", "at1", "2", "3", "4"};

  GameFolder() {
    dir_ = std::filesystem::path(tmp_.path().toStdString());
    std::filesystem::create_directories(dir_ / "cg");
    std::filesystem::create_directories(dir_ / "dat");
    for (int i = 0; i < int(std::size(kPictures)); ++i) WritePicture(kPictures[i], PictureColor(i));
    for (const char* s : kSounds) WriteWave(dir_ / "dat" / (std::string(s) + ".wav"), 220);
    SavedRecord fresh;
    fresh.best_time = 9999;
    WriteSaveFile(save_file(), fresh);
  }

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path save_file() const { return dir_ / "dat" / "my.dat"; }

  // Picture i is a plain field of one colour with a mark in its top-left pixel,
  // so a test can tell which file the window shows and how it was drawn.
  static QRgb PictureColor(int i) { return QColor::fromHsv((i * 29) % 360, 200, 80 + i * 12).rgb(); }
  static QRgb PictureColor(const std::string& name) {
    for (int i = 0; i < int(std::size(kPictures)); ++i)
      if (name == kPictures[i]) return PictureColor(i);
    return 0;
  }

  void WritePicture(const std::string& name, QRgb color) const {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(color);
    img.setPixel(0, 0, qRgb(255, 255, 255));
    img.save(QString::fromStdString((dir_ / "cg" / (name + ".bmp")).string()), "BMP");
  }

  // 8-bit mono 11025 Hz PCM, `frames` long.
  static void WriteWave(const std::filesystem::path& path, int frames) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + frames);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(11025);
    u32(11025);
    u16(1);
    u16(8);
    f.write("data", 4);
    u32(frames);
    for (int i = 0; i < frames; ++i) f.put(char(i % 20 < 10 ? 0xA0 : 0x60));
  }

 private:
  QTemporaryDir tmp_;
  std::filesystem::path dir_;
};
