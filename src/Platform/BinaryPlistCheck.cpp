#include "Platform/BinaryPlistCheck.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tidvex::plist {
namespace {

uint64_t bigEndian(const std::string& bytes, size_t at, size_t width)
{
    uint64_t v = 0;
    for (size_t k = 0; k < width; ++k)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    return v;
}

}  // namespace

bool binaryIsAcceptable(const std::string& bytes, const Limits& limits)
{
    const size_t n = bytes.size();
    if (n < 8 + 32)
        return false;
    const size_t trailer = n - 32;
    const size_t offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    const size_t refSize = static_cast<unsigned char>(bytes[trailer + 7]);
    const uint64_t count = bigEndian(bytes, trailer + 8, 8);
    const uint64_t top = bigEndian(bytes, trailer + 16, 8);
    const uint64_t tableAt = bigEndian(bytes, trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || count == 0 || top >= count || tableAt < 8 ||
        tableAt > trailer || count > (trailer - tableAt) / offsetSize)
        return false;

    // The bound also bounds the memory below.
    if (count > limits.maxObjects)
        return false;
    // Where each container's references are, read again from the bytes when walked.
    struct Object {
        size_t refsAt = 0;
        uint32_t refs = 0;
        uint64_t ownBytes = 0;  // of a string or data object
    };
    // Reads the length of an object whose marker's low half is `low`; `at` moves past it.
    auto length = [&](unsigned low, size_t& at, uint64_t& value) {
        if (low != 0xF) {
            value = low;
            return true;
        }
        if (at >= tableAt)
            return false;
        const auto marker = static_cast<unsigned char>(bytes[at]);
        if ((marker >> 4) != 0x1 || (marker & 0xF) > 3)
            return false;
        const size_t width = size_t(1) << (marker & 0xF);
        if (at + 1 + width > tableAt)
            return false;
        value = bigEndian(bytes, at + 1, width);
        at += 1 + width;
        return true;
    };
    std::vector<Object> objects(count);
    uint64_t payload = 0;
    for (uint64_t index = 0; index < count; ++index) {
        size_t at = size_t(bigEndian(bytes, size_t(tableAt + index * offsetSize), offsetSize));
        if (at < 8 || at >= tableAt)
            return false;
        const auto marker = static_cast<unsigned char>(bytes[at]);
        ++at;
        const unsigned type = marker >> 4;
        if (type == 0x4 || type == 0x5 || type == 0x6 || type == 0xA || type == 0xC || type == 0xD) {
            uint64_t items = 0;
            if (!length(marker & 0xF, at, items))
                return false;
            const uint64_t unit = type <= 0x5 ? 1 : type == 0x6 ? 2 : type == 0xD ? 2 * refSize : refSize;
            if (items > (tableAt - at) / unit)
                return false;
            // The objects of a document never share bytes: more than it holds means offsets
            // naming one object many times, each to be looked through again.
            payload += items * unit;
            if (payload > tableAt)
                return false;
            objects[index].ownBytes = type <= 0x6 ? items * unit : 0;
            if (type == 0x5) {
                if (std::memchr(bytes.data() + at, 0, size_t(items)))
                    return false;
            } else if (type == 0x6) {
                for (uint64_t k = 0; k < items; ++k)
                    if (bytes[at + 2 * k] == 0 && bytes[at + 2 * k + 1] == 0)
                        return false;
            } else if (type != 0x4) {
                const uint64_t refs = type == 0xD ? 2 * items : items;
                if (refs > UINT32_MAX)
                    return false;
                for (uint64_t k = 0; k < refs; ++k)
                    if (bigEndian(bytes, size_t(at + k * refSize), refSize) >= count)
                        return false;
                objects[index].refsAt = at;
                objects[index].refs = uint32_t(refs);
            }
        }
    }
    auto child = [&](uint64_t object, uint32_t k) {
        return bigEndian(bytes, objects[object].refsAt + size_t(k) * refSize, refSize);
    };

    // Depth-first from the top object: height and expanded size of each object, each
    // computed once; an object met again while on the path is a cycle.
    enum : uint8_t { unseen, open, done };
    std::vector<uint8_t> state(count, unseen);
    std::vector<uint32_t> height(count, 0);
    std::vector<uint64_t> expanded(count, 0);
    std::vector<uint64_t> expandedBytes(count, 0);
    struct Frame {
        uint64_t object;
        uint32_t next;
    };
    std::vector<Frame> stack{{top, 0}};
    state[top] = open;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const uint64_t object = frame.object;
        if (frame.next < objects[object].refs) {
            const uint64_t next = child(object, frame.next++);
            if (state[next] == open)
                return false;
            if (state[next] == unseen) {
                if (stack.size() >= limits.maxDepth)
                    return false;
                state[next] = open;
                stack.push_back({next, 0});
            }
            continue;
        }
        // The parser copies a shared object at every reference: its strings too, which may
        // not grow past the largest document read.
        uint32_t h = 0;
        uint64_t size = 1;
        uint64_t stringBytes = objects[object].ownBytes;
        for (uint32_t k = 0; k < objects[object].refs; ++k) {
            const uint64_t c = child(object, k);
            h = std::max(h, height[c] + 1);
            size += expanded[c];
            stringBytes += expandedBytes[c];
            if (size > limits.maxObjects || stringBytes > limits.maxFileBytes)
                return false;
        }
        if (h >= limits.maxDepth)
            return false;
        height[object] = h;
        expanded[object] = size;
        expandedBytes[object] = stringBytes;
        state[object] = done;
        stack.pop_back();
    }
    return true;
}

}  // namespace tidvex::plist
