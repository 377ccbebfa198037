#include "Platform/PropertyList.h"

#include <QDateTime>
#include <algorithm>
#include <cctype>
#include <QVariantList>
#include <QVariantMap>
#include <cstdlib>
#include <cstring>
#include <plist/plist.h>
#include <vector>

#include "Platform/BoundedFile.h"

namespace tidvex::plist {
namespace {

// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
constexpr qint64 kAppleEpochOffset = 978307200;

// libplist parses and frees by recursion and asserts on strings with a NUL inside, so a
// document is checked before it is handed over: nesting no deeper than this, no NUL in any
// string or key, and (binary) no more objects once shared references are expanded.
constexpr size_t kMaxDepth = 512;
constexpr uint64_t kMaxExpandedObjects = 1'000'000;
// Property lists we read are small; a bigger file is not one we should load.
constexpr size_t kMaxFileBytes = 16u << 20;

bool startsWith(const std::string& bytes, size_t at, const char* text)
{
    return bytes.compare(at, std::strlen(text), text) == 0;
}

// XML: element depth counted tag by tag, without recursion; comments, processing
// instructions, CDATA and the document type are passed over. A NUL, raw or as a character
// reference, is refused: XML allows none.
bool xmlIsAcceptable(const std::string& bytes)
{
    if (bytes.find('\0') != std::string::npos)
        return false;
    size_t depth = 0;
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const char c = bytes[i];
        if (c == '&' && i + 2 < n && bytes[i + 1] == '#') {
            // &#0; &#x0; &#000; ...: a reference whose value is zero.
            size_t k = i + 2;
            const bool hex = k < n && (bytes[k] == 'x' || bytes[k] == 'X');
            if (hex)
                ++k;
            const size_t digits = k;
            bool zero = true;
            while (k < n && std::isxdigit(static_cast<unsigned char>(bytes[k]))) {
                if (bytes[k] != '0')
                    zero = false;
                ++k;
            }
            if (k > digits && k < n && bytes[k] == ';' && zero)
                return false;
            i = k;
            continue;
        }
        if (c != '<') {
            ++i;
            continue;
        }
        const char* end = nullptr;
        if (startsWith(bytes, i, "<?"))
            end = "?>";
        else if (startsWith(bytes, i, "<!--"))
            end = "-->";
        else if (startsWith(bytes, i, "<![CDATA["))
            end = "]]>";
        if (end) {
            const size_t close = bytes.find(end, i);
            if (close == std::string::npos)
                return false;
            i = close + std::strlen(end);
            continue;
        }
        if (startsWith(bytes, i, "<!")) {
            // <!DOCTYPE ...> with an optional [internal subset].
            size_t k = i + 2;
            int brackets = 0;
            for (; k < n; ++k) {
                if (bytes[k] == '[')
                    ++brackets;
                else if (bytes[k] == ']')
                    --brackets;
                else if (bytes[k] == '>' && brackets <= 0)
                    break;
            }
            if (k >= n)
                return false;
            i = k + 1;
            continue;
        }
        const bool closing = i + 1 < n && bytes[i + 1] == '/';
        size_t k = i + 1;
        char quote = 0;
        for (; k < n; ++k) {
            if (quote) {
                if (bytes[k] == quote)
                    quote = 0;
            } else if (bytes[k] == '"' || bytes[k] == '\'') {
                quote = bytes[k];
            } else if (bytes[k] == '>') {
                break;
            }
        }
        if (k >= n)
            return false;
        if (closing) {
            if (depth > 0)
                --depth;
        } else if (bytes[k - 1] != '/' && ++depth > kMaxDepth) {
            return false;
        }
        i = k + 1;
    }
    return true;
}

uint64_t bigEndian(const std::string& bytes, size_t at, size_t width)
{
    uint64_t v = 0;
    for (size_t k = 0; k < width; ++k)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    return v;
}

// Binary ("bplist00"): the trailer and offset table checked, every string object looked at
// for NULs, and the object graph walked with an explicit stack for its depth, its cycles
// and its size once shared references are expanded (as the parser expands them).
bool binaryIsAcceptable(const std::string& bytes)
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
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || count == 0 || top >= count ||
        tableAt < 8 || tableAt > trailer || count > (trailer - tableAt) / offsetSize)
        return false;

    // A real property list has far fewer objects; the bound also bounds the memory below.
    if (count > kMaxExpandedObjects)
        return false;
    // Where each container's references are, read again from the bytes when walked.
    struct Object {
        size_t refsAt = 0;
        uint32_t refs = 0;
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
    for (uint64_t index = 0; index < count; ++index) {
        size_t at = size_t(bigEndian(bytes, size_t(tableAt + index * offsetSize), offsetSize));
        if (at < 8 || at >= tableAt)
            return false;
        const auto marker = static_cast<unsigned char>(bytes[at]);
        ++at;
        const unsigned type = marker >> 4;
        if (type == 0x5 || type == 0x6 || type == 0xA || type == 0xC || type == 0xD) {
            uint64_t items = 0;
            if (!length(marker & 0xF, at, items))
                return false;
            const uint64_t unit = type == 0x5 ? 1 : type == 0x6 ? 2 : type == 0xD ? 2 * refSize : refSize;
            if (items > (tableAt - at) / unit)
                return false;
            if (type == 0x5) {
                if (std::memchr(bytes.data() + at, 0, size_t(items)))
                    return false;
            } else if (type == 0x6) {
                for (uint64_t k = 0; k < items; ++k)
                    if (bytes[at + 2 * k] == 0 && bytes[at + 2 * k + 1] == 0)
                        return false;
            } else {
                const uint64_t refs = type == 0xD ? 2 * items : items;
                if (refs > UINT32_MAX)
                    return false;
                for (uint64_t k = 0; k < refs; ++k)
                    if (bigEndian(bytes, size_t(at + k * refSize), refSize) >= count)
                        return false;
                objects[index] = {at, uint32_t(refs)};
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
                if (stack.size() >= kMaxDepth)
                    return false;
                state[next] = open;
                stack.push_back({next, 0});
            }
            continue;
        }
        uint32_t h = 0;
        uint64_t size = 1;
        for (uint32_t k = 0; k < objects[object].refs; ++k) {
            const uint64_t c = child(object, k);
            h = std::max(h, height[c] + 1);
            size += expanded[c];
            if (size > kMaxExpandedObjects)
                return false;
        }
        if (h >= kMaxDepth)
            return false;
        height[object] = h;
        expanded[object] = size;
        state[object] = done;
        stack.pop_back();
    }
    return true;
}

bool isAcceptable(const std::string& bytes)
{
    return startsWith(bytes, 0, "bplist00") ? binaryIsAcceptable(bytes) : xmlIsAcceptable(bytes);
}

QVariant convert(plist_t node, int depth)
{
    if (!node || depth > 256)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return QVariant(b != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // libplist 2.2 keeps every integer as unsigned; values written negative come back
        // as their two's complement, which is what a signed reading gives.
        return QVariant(qint64(v));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return QVariant(d);
    }
    case PLIST_STRING: {
        // By pointer and length: the copying reader asserts on a NUL inside the string.
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(s ? s : "", s ? qsizetype(length) : 0));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* data = plist_get_data_ptr(node, &length);
        return QVariant(QByteArray(data, data ? qsizetype(length) : 0));
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return QVariant(QDateTime::fromMSecsSinceEpoch((kAppleEpochOffset + sec) * 1000 + usec / 1000,
                                                       Qt::UTC));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        uint32_t n = plist_array_get_size(node);
        for (uint32_t i = 0; i < n; ++i)
            list.append(convert(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!value) {
                std::free(key);
                break;
            }
            map.insert(QString::fromUtf8(key ? key : ""), convert(value, depth + 1));
            std::free(key);
        }
        std::free(it);
        return map;
    }
    default:
        return {};
    }
}

}  // namespace

std::optional<QVariant> fromData(const std::string& bytes)
{
    if (bytes.empty() || bytes.size() > UINT32_MAX || !isAcceptable(bytes))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    QVariant v = convert(root, 0);
    plist_free(root);
    if (!v.isValid())
        return std::nullopt;
    return v;
}

std::optional<QVariant> fromFile(const std::string& path)
{
    BoundedFile file = BoundedFile::read(path, kMaxFileBytes);
    if (file.outcome != BoundedFile::Outcome::read)
        return std::nullopt;
    return fromData(file.bytes);
}

}  // namespace tidvex::plist
