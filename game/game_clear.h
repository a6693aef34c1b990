#pragma once
// The hints a clear teaches at certain clear counts.
#include <cstdint>
#include <string_view>

// The hint shown when the clear count reaches clear_count, or an empty view
// when there is none.
std::string_view ClearHint(int32_t clear_count);
