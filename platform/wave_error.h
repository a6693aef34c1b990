#pragma once
// The one error type of the mixer: its text says what went wrong in words a
// player can act on, because a failure to start sound ends the program with
// that text on screen.
#include <stdexcept>

class MixerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
