/*
 * Reads XML and binary property lists into QVariant values under limits on size, depth and object
 * count. fromFile() reads the bytes and hands them to fromData(), which picks the format by the
 * leading "bplist00". Binary data must pass binaryIsAcceptable() before libplist parses it, and
 * convert() then copies the tree; everything else goes to XmlReader. Both ways yield the same Qt
 * types, and a document that is refused gives no partial value.
 */
#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <plist/plist.h>
#include <vector>

#include "Paths/BoundedFile.h"
#include "Platform/BinaryPlistCheck.h"

namespace tidvex::plist {
namespace {

// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
constexpr qint64 kAppleEpochOffset = 978307200;

// compare() stops at the end of the bytes, so a short remainder is a mismatch and not an overread.
// The position must not lie past the end, or compare() throws.
bool startsWith(const std::string& bytes, size_t at, const char* text)
{
    return bytes.compare(at, std::strlen(text), text) == 0;
}

// XML, read by our own parser: one pass with an explicit stack, so nesting costs heap
// frames, never the call stack, and the limits are checked where the parser itself decides
// where a tag ends. Anything this reader does not understand refuses the whole document:
// an unknown element or entity, stray text between elements, a NUL (raw or as a character
// reference), a key without a value.
class XmlReader {
public:
    XmlReader(const std::string& bytes, const Limits& limits) : m_s(bytes), m_limits(limits) {}

    // Handles the markup between values; the text of a leaf element is consumed inside value().
    // For a plist holding a dict with key a and integer 1, the plist and dict frames are pushed,
    // the key waits in the dict frame, the integer is stored under it, and the two end tags pop
    // the dict into m_root and then the plist. The plist element is optional: a bare value is
    // accepted too.
    std::optional<QVariant> parse()
    {
        if (m_s.find('\0') != std::string::npos)
            return std::nullopt;
        // A UTF-8 byte order mark is three bytes and is passed over only at the very start.
        if (startsWith(m_s, 0, "\xEF\xBB\xBF"))
            m_at = 3;
        bool sawPlist = false;
        for (;;) {
            skipSpace();
            if (m_at >= m_s.size())
                break;
            if (m_s[m_at] != '<')
                return std::nullopt;
            if (startsWith(m_s, m_at, "<?")) {
                if (!skipPast("?>"))
                    return std::nullopt;
            } else if (startsWith(m_s, m_at, "<!--")) {
                if (!skipPast("-->"))
                    return std::nullopt;
            } else if (startsWith(m_s, m_at, "<!DOCTYPE")) {
                // A document type is accepted only before the plist element and before any value.
                if (sawPlist || m_root || !m_stack.empty() || !skipDocumentType())
                    return std::nullopt;
            } else if (startsWith(m_s, m_at, "</")) {
                if (!closeContainer())
                    return std::nullopt;
            } else {
                Tag tag;
                if (!openTag(tag))
                    return std::nullopt;
                if (tag.name == "plist") {
                    // plist may appear once, as the outermost element. The empty form is refused
                    // because it can hold no value.
                    if (sawPlist || m_root || !m_stack.empty() || tag.empty)
                        return std::nullopt;
                    sawPlist = true;
                    m_stack.emplace_back(Frame::plist);
                } else if (!value(tag)) {
                    return std::nullopt;
                }
            }
        }
        // A frame left on the stack is an element that was never closed; an empty m_root means the
        // document held no value.
        if (!m_stack.empty() || !m_root)
            return std::nullopt;
        return std::move(m_root);
    }

private:
    // One open element. An array fills list and a dict fills map; key holds the last key read
    // until its value arrives, and hasKey says that one is waiting.
    struct Frame {
        // The order must match the names table in closeContainer(), which is indexed by kind.
        enum Kind { plist, array, dict };
        explicit Frame(Kind k) : kind(k) {}
        Kind kind;
        QVariantList list;
        QVariantMap map;
        QString key;
        bool hasKey = false;
    };
    struct Tag {
        std::string name;
        bool empty = false;  // <name/>
    };

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameChar(char c)
    {
        // The casts are needed because isalnum is undefined for a negative char. Bytes from 0x80
        // up let non-ASCII names through undecoded.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':' ||
               static_cast<unsigned char>(c) >= 0x80;
    }
    void skipSpace()
    {
        while (m_at < m_s.size() && isSpace(m_s[m_at]))
            ++m_at;
    }
    bool skipPast(const char* end)
    {
        const size_t found = m_s.find(end, m_at);
        if (found == std::string::npos)
            return false;
        m_at = found + std::strlen(end);
        return true;
    }
    // <!DOCTYPE ...> with an optional [internal subset]; its declarations are not used, so
    // an entity it defines stays unknown and refuses the document where it is referenced.
    bool skipDocumentType()
    {
        bool inSubset = false;
        char quote = 0;
        // Starts after the nine characters of "<!DOCTYPE". A ">" inside quotes or inside the
        // subset does not end the declaration, so both states are tracked.
        for (size_t k = m_at + 9; k < m_s.size(); ++k) {
            const char c = m_s[k];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                if (inSubset)
                    return false;
                inSubset = true;
            } else if (c == ']') {
                inSubset = false;
            } else if (c == '>' && !inSubset) {
                m_at = k + 1;
                return true;
            }
        }
        return false;
    }
    std::string name()
    {
        const size_t from = m_at;
        while (m_at < m_s.size() && isNameChar(m_s[m_at]))
            ++m_at;
        return m_s.substr(from, m_at - from);
    }
    // At "<": the name, then attributes (read and passed over), then ">" or "/>".
    bool openTag(Tag& tag)
    {
        ++m_at;
        tag.name = name();
        if (tag.name.empty())
            return false;
        for (;;) {
            // Remembered so that an attribute must be separated by space: in a="1"b="2" nothing is
            // skipped before b, and the tag is refused.
            const size_t before = m_at;
            skipSpace();
            if (m_at >= m_s.size())
                return false;
            if (m_s[m_at] == '>') {
                ++m_at;
                return true;
            }
            if (startsWith(m_s, m_at, "/>")) {
                m_at += 2;
                tag.empty = true;
                return true;
            }
            if (m_at == before || name().empty())
                return false;
            skipSpace();
            if (m_at >= m_s.size() || m_s[m_at] != '=')
                return false;
            ++m_at;
            skipSpace();
            if (m_at >= m_s.size() || (m_s[m_at] != '"' && m_s[m_at] != '\''))
                return false;
            // XML allows no "<" inside an attribute value; looking no further than the
            // closing quote keeps a tag of many attributes one pass.
            const char stops[] = {m_s[m_at], '<', '\0'};
            // stops is a C string of the opening quote and "<", so the search ends at whichever
            // comes first. The other kind of quote may appear inside the value.
            const size_t close = m_s.find_first_of(stops, m_at + 1);
            if (close == std::string::npos || m_s[close] == '<')
                return false;
            m_at = close + 1;
        }
    }
    // At "</": the end tag must close the open container.
    bool closeContainer()
    {
        m_at += 2;
        const std::string closing = name();
        skipSpace();
        if (m_at >= m_s.size() || m_s[m_at] != '>' || m_stack.empty())
            return false;
        ++m_at;
        Frame& top = m_stack.back();
        static const char* const names[] = {"plist", "array", "dict"};
        // A key still waiting here has no value, which refuses the dict.
        if (closing != names[top.kind] || top.hasKey)
            return false;
        if (top.kind == Frame::plist) {
            m_stack.pop_back();
            // The plist element may close only after its value has been read.
            return bool(m_root);
        }
        // The contents are moved out first because top refers into the stack and dies with
        // pop_back(). The pop must come before add(), so that the value lands in the parent and
        // not in itself.
        QVariant done = top.kind == Frame::array ? QVariant(std::move(top.list)) : QVariant(std::move(top.map));
        m_stack.pop_back();
        return add(std::move(done));
    }
    // Character data up to the end tag of `element`, entities and CDATA sections decoded.
    bool text(const std::string& element, std::string& out)
    {
        // Bytes are copied as they stand, white space included. A comment is dropped and the text
        // on both sides of it joins up; a child element refuses the document.
        while (m_at < m_s.size()) {
            const char c = m_s[m_at];
            if (c == '&') {
                if (!entity(out))
                    return false;
            } else if (c != '<') {
                out += c;
                ++m_at;
            } else if (startsWith(m_s, m_at, "<![CDATA[")) {
                const size_t close = m_s.find("]]>", m_at + 9);
                if (close == std::string::npos)
                    return false;
                // The opening marker is 9 characters: with m_at at 20 and the closing marker at
                // 32, the 3 bytes from 29 are copied, with no entity decoding.
                out.append(m_s, m_at + 9, close - m_at - 9);
                m_at = close + 3;
            } else if (startsWith(m_s, m_at, "<!--")) {
                if (!skipPast("-->"))
                    return false;
            } else if (startsWith(m_s, m_at, "</")) {
                m_at += 2;
                const bool same = name() == element;
                skipSpace();
                if (!same || m_at >= m_s.size() || m_s[m_at] != '>')
                    return false;
                ++m_at;
                return true;
            } else {
                return false;
            }
        }
        return false;
    }
    bool entity(std::string& out)
    {
        // A reference is short: look no further than its longest form.
        size_t semicolon = std::string_view(m_s).substr(m_at, 13).find(';');
        // A bare "&" without a semicolon close behind it is refused, not taken as text.
        if (semicolon == std::string_view::npos)
            return false;
        // The search ran on a view starting at m_at, so its result is turned back into a position
        // in the whole text.
        semicolon += m_at;
        const std::string ref = m_s.substr(m_at + 1, semicolon - m_at - 1);
        m_at = semicolon + 1;
        static const std::pair<const char*, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entityName, c] : named)
            if (ref == entityName) {
                out += c;
                return true;
            }
        if (ref.size() < 2 || ref[0] != '#')
            return false;
        const bool hex = ref[1] == 'x';
        const std::string digits = ref.substr(hex ? 2 : 1);
        // Eight digits cannot overflow 32 bits: the largest are 0xFFFFFFFF and 99999999.
        if (digits.empty() || digits.size() > 8)
            return false;
        uint32_t code = 0;
        for (const char d : digits) {
            // Setting bit 0x20 lowers a letter's case, so C and c both give 12. A character
            // outside the base gives -1 and refuses the reference.
            const int v = !hex ? (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : -1)
                               : (std::isxdigit(static_cast<unsigned char>(d))
                                      ? (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : (d | 0x20) - 'a' + 10)
                                      : -1);
            if (v < 0)
                return false;
            code = code * (hex ? 16 : 10) + uint32_t(v);
        }
        // Refuses NUL, surrogates and values past the Unicode range, none of which may stand in
        // the text.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // UTF-8: a lead byte, then six bits in each continuation byte.
        const int extra = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // The index is the number of continuation bytes. For 233 (0xE9) extra is 1: the lead byte
        // is 0xC0 | 3 = 0xC3 and the one after it 0x80 | 0x29 = 0xA9.
        static const unsigned char lead[] = {0x00, 0xC0, 0xE0, 0xF0};
        out += char(lead[extra] | (code >> (6 * extra)));
        for (int k = extra - 1; k >= 0; --k)
            out += char(0x80 | ((code >> (6 * k)) & 0x3F));
        return true;
    }
    // Called once for each element that reaches value(), so keys count as well as values. Exactly
    // maxObjects elements are allowed; the next one is refused.
    bool counted() { return ++m_objects <= m_limits.maxObjects; }
    // A finished value goes into the open container (or becomes the document's value).
    bool add(QVariant v)
    {
        if (m_stack.empty() || m_stack.back().kind == Frame::plist) {
            // A document has one value; a second one at the top level is refused.
            if (m_root)
                return false;
            m_root = std::move(v);
            return true;
        }
        Frame& top = m_stack.back();
        if (top.kind == Frame::array) {
            top.list.append(std::move(v));
            return true;
        }
        // In a dict, a value must follow a key.
        if (!top.hasKey)
            return false;
        // insert() replaces an earlier entry, so the last of several equal keys wins.
        top.map.insert(top.key, std::move(v));
        top.hasKey = false;
        return true;
    }
    // Handles one start tag other than plist. An array or dict only opens a frame and is added
    // when it closes; a leaf is read through to its end tag and added at once.
    bool value(const Tag& tag)
    {
        if (!counted())
            return false;
        const std::string& n = tag.name;
        if (n == "array" || n == "dict") {
            const auto kind = n == "array" ? Frame::array : Frame::dict;
            // The empty form has no end tag to pop a frame, so it is added directly.
            if (tag.empty)
                return add(kind == Frame::array ? QVariant(QVariantList()) : QVariant(QVariantMap()));
            // The plist frame counts too: with a maxDepth of 64, a document wrapped in plist can
            // have 63 containers open at once.
            if (m_stack.size() >= m_limits.maxDepth)
                return false;
            m_stack.emplace_back(kind);
            return true;
        }
        std::string content;
        // An empty tag leaves content empty, which gives an empty string, key or data, while
        // integer, real and date refuse it below.
        if (!tag.empty && !text(n, content))
            return false;
        if (n == "key") {
            // A key is valid only directly in a dict, and not while another key still waits for
            // its value. It is parked in the frame and does not go through add().
            if (m_stack.empty() || m_stack.back().kind != Frame::dict || m_stack.back().hasKey)
                return false;
            m_stack.back().key = QString::fromUtf8(content.data(), qsizetype(content.size()));
            m_stack.back().hasKey = true;
            return true;
        }
        if (n == "string")
            return add(QString::fromUtf8(content.data(), qsizetype(content.size())));
        if (n == "true" || n == "false") {
            // Only white space may stand between the tags of a boolean.
            if (content.find_first_not_of(" \t\r\n") != std::string::npos)
                return false;
            return add(n == "true");
        }
        // Qt's default decoding skips characters outside the alphabet, so the line breaks and
        // indentation usual in data elements do no harm.
        if (n == "data")
            return add(QByteArray::fromBase64(QByteArray::fromStdString(content)));
        // White space around numbers and dates is ignored, whereas strings and keys above keep
        // theirs.
        const std::string trimmed = trim(content);
        if (n == "integer") {
            const auto v = integer(trimmed);
            return v && add(QVariant(qint64(*v)));
        }
        if (n == "real") {
            double d = 0;
            // from_chars does not depend on the locale. It must consume the whole text, so "1.5x"
            // is refused.
            const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), d);
            return !trimmed.empty() && error == std::errc() && end == trimmed.data() + trimmed.size() &&
                   add(QVariant(d));
        }
        if (n == "date") {
            const QDateTime date = QDateTime::fromString(QString::fromLatin1(trimmed.c_str()), Qt::ISODate);
            // Converted to UTC so that both formats yield dates in the same form.
            return date.isValid() && add(date.toUTC());
        }
        return false;
    }
    static std::string trim(const std::string& text)
    {
        const size_t from = text.find_first_not_of(" \t\r\n");
        if (from == std::string::npos)
            return {};
        return text.substr(from, text.find_last_not_of(" \t\r\n") - from + 1);
    }
    // Decimal or 0x hexadecimal, with a sign; values above the signed range keep their bits
    // (an unsigned 64-bit value written as such reads as its two's complement).
    static std::optional<uint64_t> integer(const std::string& text)
    {
        // For "-0x10", k moves past the sign to 1 and past the prefix to 3, v becomes 16, and the
        // result is 2^64 - 16, which value() reads as -16.
        size_t k = 0;
        const bool negative = k < text.size() && text[k] == '-';
        if (k < text.size() && (text[k] == '-' || text[k] == '+'))
            ++k;
        int base = 10;
        if (text.compare(k, 2, "0x") == 0 || text.compare(k, 2, "0X") == 0) {
            base = 16;
            k += 2;
        }
        uint64_t v = 0;
        const auto [end, error] = std::from_chars(text.data() + k, text.data() + text.size(), v, base);
        // k at the end means a sign or prefix without digits, such as "-" or "0x". An overflow
        // sets error, and leftover characters leave end short of the text's end.
        if (k == text.size() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return negative ? uint64_t(0) - v : v;
    }

    // References, not copies: the bytes and the limits must outlive the reader.
    const std::string& m_s;
    const Limits& m_limits;
    size_t m_at = 0;
    uint64_t m_objects = 0;
    std::vector<Frame> m_stack;
    std::optional<QVariant> m_root;
};

// Copies a libplist node and everything below it into Qt values, so the caller may free the tree
// afterwards. It recurses once per level, and the depth check bounds the call stack; a null or
// deeper node becomes an invalid QVariant.
QVariant convert(plist_t node, int depth)
{
    if (!node || depth > 4096)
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
        // The pointer belongs to the node and must not be freed here.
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
        // The offset is 64-bit, so the sum and the product are too. With sec = 1 and usec = 500000
        // the result is 978307201500 ms, half a second past 2001-01-01 00:00:01 UTC.
        return QVariant(QDateTime::fromMSecsSinceEpoch((kAppleEpochOffset + sec) * 1000 + usec / 1000,
                                                       Qt::UTC));
    }
    case PLIST_ARRAY: {
        // Walked with the library's iterator: its item-by-index lookup walks the array from
        // the start each time, quadratic in a long array.
        QVariantList list;
        list.reserve(qsizetype(plist_array_get_size(node)));
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, it, &item);
            if (!item)
                break;
            list.append(convert(item, depth + 1));
        }
        // The library allocates the iterator and leaves freeing it to the caller.
        std::free(it);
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
            // A null value marks the end. The key is freed on this path too, where free() accepts
            // null.
            if (!value) {
                std::free(key);
                break;
            }
            map.insert(QString::fromUtf8(key ? key : ""), convert(value, depth + 1));
            // Each key is a copy made for the caller; the map holds its own QString, so it can go
            // now.
            std::free(key);
        }
        std::free(it);
        return map;
    }
    default:
        // Other node types have no counterpart here. As the root, such a node makes fromData()
        // refuse the document.
        return {};
    }
}

}  // namespace

Limits bundleMetadataLimits()
{
    // Real Info.plist files are a few kilobytes with a few hundred objects; the largest seen
    // hold a few thousand. These bounds keep the worst file to a few milliseconds.
    Limits limits;
    limits.maxDepth = 64;
    limits.maxObjects = 10'000;
    // 2 << 20 is 2097152 bytes, or 2 MiB.
    limits.maxFileBytes = 2u << 20;
    return limits;
}

std::optional<QVariant> fromData(const std::string& bytes, const Limits& limits)
{
    // The last check covers limits set above 4 GiB, because libplist takes the length as 32 bits
    // and the cast below would cut it short.
    if (bytes.empty() || bytes.size() > limits.maxFileBytes || bytes.size() > UINT32_MAX)
        return std::nullopt;
    if (!startsWith(bytes, 0, "bplist00"))
        return XmlReader(bytes, limits).parse();
    // Has to run before libplist sees the bytes, since convert() applies neither the object count
    // nor the depth from the limits.
    if (!binaryIsAcceptable(bytes, limits))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    // The tree is freed right after the copy and before the validity check, so both returns below
    // leave nothing behind.
    QVariant v = convert(root, 0);
    plist_free(root);
    if (!v.isValid())
        return std::nullopt;
    return v;
}

std::optional<QVariant> fromFile(const std::string& path, const Limits& limits)
{
    BoundedFile file = BoundedFile::read(path, limits.maxFileBytes);
    // Every outcome other than read gives an absent value, so a caller cannot tell an unreadable
    // file from a malformed one.
    if (file.outcome != BoundedFile::Outcome::read)
        return std::nullopt;
    return fromData(file.bytes, limits);
}

}  // namespace tidvex::plist
