#pragma once
// A fresh folder per test standing in for dat/, and the bytes of save files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "saved_record.h"

namespace save_test {

namespace fs = std::filesystem;

inline void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

inline std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline unsigned Mode(const fs::path& path) {
  struct stat st{};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

class SaveDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mogu-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "my.dat";
  }
  void TearDown() override {
    // Tests take rights away; give them back so that everything can go.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir_, ec); it != fs::recursive_directory_iterator(); ++it)
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // Names in the folder, sorted, so a stray temporary file shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  fs::path file_;
};

// Lines each ended by CR LF.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// The 513 table lines holding i % 256 on line i, so a shifted read shows.
inline std::string CountingTable() {
  std::string out;
  for (int i = 0; i < 513; ++i) out += std::to_string(i % 256) + "\r\n";
  return out;
}

inline void FillCountingTable(SavedRecord& rec) {
  for (int i = 0; i < 513; ++i) rec.table[i] = static_cast<uint8_t>(i % 256);
}

// A record that no line of any test file holds, to show which fields a load
// left alone.
inline SavedRecord Previous() {
  SavedRecord rec;
  rec.text1 = "old text1";
  rec.clear_count = 901;
  rec.level = 902;
  rec.extra = 903;
  rec.best_time = 904;
  rec.text2 = "old text2";
  rec.text3 = "old text3";
  rec.text4 = "old text4";
  rec.table.fill(77);
  return rec;
}

}  // namespace save_test
