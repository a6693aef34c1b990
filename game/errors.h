#pragma once
// Errors that end an event handler and reach the error report. Texts are
// UTF-8 and stand exactly as the player is meant to read them.
#include <stdexcept>
#include <string>

// A failure of the save file: the code says which kind, the text is what the
// error report shows.
class EInOutError : public std::runtime_error {
 public:
  EInOutError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// A picture that could not be loaded (missing file, not a bitmap).
class EPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
