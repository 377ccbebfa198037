#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace tidvex {

// The 128 bits of a node's UUID, most significant byte first as in RFC 4122 text.
struct SpaceLensNodeId {
    uint64_t high = 0;
    uint64_t low = 0;

    bool isNull() const { return high == 0 && low == 0; }
    auto operator<=>(const SpaceLensNodeId&) const = default;

    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
    std::string toString() const;
    // Parses the form above (braces and upper case allowed); the null id when malformed.
    static SpaceLensNodeId fromString(std::string_view text);
    // The 16 bytes in RFC 4122 order.
    void toBytes(uint8_t out[16]) const;
};

}  // namespace tidvex
