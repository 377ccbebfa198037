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

}  // namespace tidvex
