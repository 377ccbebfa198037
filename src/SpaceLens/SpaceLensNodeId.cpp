/*
 * Converts a 128-bit id between its two words, 16 bytes and hyphenated hex text.
 */
#include "SpaceLens/SpaceLensNodeId.h"

namespace tidvex {

void SpaceLensNodeId::toBytes(uint8_t out[16]) const
{
    for (int i = 0; i < 8; ++i) {
        // The shift runs from 56 down to 0, so the result doesn't depend on the machine's own byte
        // order.
        out[i] = uint8_t(high >> (56 - 8 * i));
        out[8 + i] = uint8_t(low >> (56 - 8 * i));
    }
}

std::string SpaceLensNodeId::toString() const
{
    static const char digits[] = "0123456789abcdef";
    uint8_t bytes[16];
    toBytes(bytes);
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out.push_back('-');
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0xf]);
    }
    return out;
}

SpaceLensNodeId SpaceLensNodeId::fromString(std::string_view text)
{
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36)
        return {};
    SpaceLensNodeId id;
    int nibbles = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return {};
            continue;
        }
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            return {};
        // The 32 digits fill high first, then low, 16 each. A bad character returns a fresh null
        // id, not this half-filled one.
        uint64_t& word = nibbles < 16 ? id.high : id.low;
        word = (word << 4) | uint64_t(v);
        ++nibbles;
    }
    return id;
}

}  // namespace tidvex
