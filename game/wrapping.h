#pragma once
// Counter arithmetic of the game's signed 32-bit numbers.
#include <cstdint>

// The counters wrap round in two's complement when they pass the top, as the
// game always had them do (a clear count pushed up to 2147483647 by the
// maintenance button reads -2147483648 one press later). Signed overflow is
// undefined in C++, so the sum is formed unsigned, where wrapping is defined,
// and converted back, which C++20 defines as modulo 2^32.
inline int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
