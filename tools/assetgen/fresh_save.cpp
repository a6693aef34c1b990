#include "fresh_save.h"

std::string FreshSaveBytes() {
  // A best time of 0 could never be beaten, so a new player starts from a
  // time no clear takes.
  const char* const kHead[] = {"", "0", "0", "0", "9999", "", "", ""};
  std::string out;
  for (const char* field : kHead) out += std::string(field) + "\r\n";
  for (int i = 0; i < 513; ++i) out += "0\r\n";
  return out;
}
