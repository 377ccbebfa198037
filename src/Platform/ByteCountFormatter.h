#pragma once

#include <cstdint>
#include <string>

namespace tidvex {

// Byte counts as the user sees them. File style is decimal (1 KB = 1000 bytes), memory
// style binary (1 KB = 1024 bytes). 0 is "Zero KB", 1 is "1 byte", below 1000 "N bytes";
// KB without decimals, MB with one, GB and above with two, trailing zeros dropped
// ("1 MB", "1.5 GB").
std::string formatFileBytes(int64_t bytes);
std::string formatMemoryBytes(int64_t bytes);

// The words of the counts below 1 KB in the interface's language: given the count (0 for
// "Zero KB") and its digits, the text. The window program sets it once at start-up, before
// any thread formats; without it (the command line) the words stay English.
using SmallByteCountText = std::string (*)(uint64_t count, const std::string& digits);
void setSmallByteCountText(SmallByteCountText text);

}  // namespace tidvex
