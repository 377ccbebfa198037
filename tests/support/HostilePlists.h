#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Property lists built byte by byte, for the inputs a library would not write: NULs inside
// strings and keys, nesting far beyond any real file.
namespace tidvex::test {

// A binary property list ("bplist00") of the given encoded objects, the first being the
// top; references inside the objects are `refSize` bytes wide.
inline std::string binaryPlist(const std::vector<std::string>& objects, int refSize)
{
    auto bigEndian = [](uint64_t value, int width) {
        std::string out(size_t(width), '\0');
        for (int k = width - 1; k >= 0; --k, value >>= 8)
            out[size_t(k)] = char(value & 0xFF);
        return out;
    };
    std::string bytes = "bplist00";
    std::vector<uint64_t> offsets;
    for (const auto& object : objects) {
        offsets.push_back(bytes.size());
        bytes += object;
    }
    const uint64_t tableAt = bytes.size();
    for (uint64_t offset : offsets)
        bytes += bigEndian(offset, 4);
    bytes += std::string(6, '\0');
    bytes += char(4);
    bytes += char(refSize);
    bytes += bigEndian(objects.size(), 8);
    bytes += bigEndian(0, 8);
    bytes += bigEndian(tableAt, 8);
    return bytes;
}

inline std::string binaryRef(uint64_t index, int refSize)
{
    std::string out(size_t(refSize), '\0');
    for (int k = refSize - 1; k >= 0; --k, index >>= 8)
        out[size_t(k)] = char(index & 0xFF);
    return out;
}

// An ASCII string object (shorter than 15 bytes).
inline std::string binaryAscii(const std::string& text) { return char(0x50 | text.size()) + text; }

// {key: value} as a binary property list.
inline std::string binaryDictionary(const std::string& key, const std::string& value)
{
    return binaryPlist({std::string("\xD1") + binaryRef(1, 1) + binaryRef(2, 1), binaryAscii(key), binaryAscii(value)}, 1);
}

// One array of `count` distinct short strings, as a binary property list.
inline std::string flatBinaryArrayPlist(uint64_t count)
{
    std::string array = "\xAF\x12" + binaryRef(count, 4);  // more than 14 items: the count follows
    std::vector<std::string> objects{""};
    for (uint64_t i = 0; i < count; ++i) {
        array += binaryRef(i + 1, 4);
        objects.push_back(binaryAscii("s" + std::to_string(i % 1'000'000)));
    }
    objects[0] = array;
    return binaryPlist(objects, 4);
}

// Arrays nested `depth` deep, each holding the next.
inline std::string deepBinaryPlist(int depth)
{
    std::vector<std::string> objects;
    for (int i = 0; i < depth; ++i)
        objects.push_back(std::string("\xA1") + binaryRef(uint64_t(i + 1), 4));
    objects.push_back(std::string("\xA0"));
    return binaryPlist(objects, 4);
}

inline std::string deepXmlPlist(int depth)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>\n";
}

// An attribute value that seems to hold the whole nesting: a reader that takes the quote for
// the end of the tag and another that does not disagree about 300,000 levels.
inline std::string quotedDeepXmlPlist()
{
    std::string text = "<plist><array a='>";
    text.reserve(text.size() + 300'000 * 7 + 2);
    for (int i = 0; i < 300'000; ++i)
        text += "<array>";
    return text + "'>";
}

// Two arrays of `fanout` references each, the first to the second, the second to one
// string: a few kilobytes that expand to 1 + fanout + fanout^2 objects.
inline std::string sharedReferencesPlist(int fanout)
{
    std::string first =
        fanout < 15 ? std::string(1, char(0xA0 | fanout)) : std::string("\xAF\x11") + binaryRef(uint64_t(fanout), 2);
    std::string second = first;
    for (int i = 0; i < fanout; ++i) {
        first += binaryRef(1, 2);
        second += binaryRef(2, 2);
    }
    return binaryPlist({first, second, binaryAscii("x")}, 2);
}

// An array of `refs` references to one string of `length` bytes: a few kilobytes whose
// string is copied at every reference when parsed.
inline std::string sharedStringPlist(int refs, int length)
{
    std::string top = std::string("\xAF\x11") + binaryRef(uint64_t(refs), 2);
    for (int i = 0; i < refs; ++i)
        top += binaryRef(1, 2);
    return binaryPlist(
        {top, std::string("\x5F\x11") + binaryRef(uint64_t(length), 2) + std::string(size_t(length), 'x')}, 2);
}

// An empty array, then `count` objects whose offsets all name one UTF-16 string of
// `length` characters: the string is there once, and a reader that checks each object on
// its own reads it `count` times.
inline std::string repeatedOffsetPlist(int count, int length)
{
    std::string bytes = "bplist00\xA0";
    const uint64_t stringAt = bytes.size();
    bytes += std::string("\x6F\x12") + binaryRef(uint64_t(length), 4);
    for (int i = 0; i < length; ++i)
        bytes += std::string("\0x", 2);
    const uint64_t tableAt = bytes.size();
    bytes += binaryRef(8, 4);
    for (int i = 0; i < count; ++i)
        bytes += binaryRef(stringAt, 4);
    bytes += std::string(6, '\0');
    bytes += char(4);
    bytes += char(2);
    bytes += binaryRef(uint64_t(count) + 1, 8);
    bytes += binaryRef(0, 8);
    bytes += binaryRef(tableAt, 8);
    return bytes;
}

// An Info.plist whose <plist> tag carries `attributes` attributes (5 bytes each): legal,
// and read in one pass by a reader that looks no further than each value's closing quote.
inline std::string attributeFloodPlist(int attributes)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist";
    text.reserve(text.size() + size_t(attributes) * 5 + 100);
    for (int i = 0; i < attributes; ++i)
        text += " a=''";
    return text + "><dict><key>CFBundleName</key><string>Flood</string></dict></plist>\n";
}

inline std::string xmlDictionary(const std::string& key, const std::string& value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>" + key +
           "</key><string>" + value + "</string></dict></plist>\n";
}

// Every hostile document with its name, for data-driven tests.
inline std::vector<std::pair<std::string, std::string>> hostilePlists()
{
    using namespace std::string_literals;
    return {
        {"XML: NUL in a string", xmlDictionary("CFBundleName", "A\0B"s)},
        {"XML: NUL in a key", xmlDictionary("CFBundle\0Name"s, "A")},
        {"XML: NUL as a reference", xmlDictionary("CFBundleName", "A&#0;B")},
        {"XML: NUL in data",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>D</key><data>AA\0BB</data></dict></plist>"s},
        {"XML: 100,000 deep", deepXmlPlist(100'000)},
        {"binary: NUL in a string", binaryDictionary("CFBundleName", "A\0B"s)},
        {"binary: NUL in a key", binaryDictionary("CFBundle\0Name"s, "A")},
        {"binary: NUL in a UTF-16 string", binaryPlist({std::string("\xD1") + binaryRef(1, 1) + binaryRef(2, 1),
                                                        binaryAscii("CFBundleName"), "\x62\x00\x41\x00\x00"s},
                                                       1)},
        {"binary: 100,000 deep", deepBinaryPlist(100'000)},
        {"XML: a quote inside a tag hides 300,000 levels", quotedDeepXmlPlist()},
        {"XML: an unclosed document", "<plist><dict><key>CFBundleName</key><string>A</string>"},
        {"binary: one string shared 60,000 times", sharedStringPlist(60'000, 2000)},
        {"binary: 1,000 offsets naming one string", repeatedOffsetPlist(1000, 1000)},
        {"binary: a cycle",
         binaryPlist({std::string("\xA1") + binaryRef(1, 1), std::string("\xA1") + binaryRef(0, 1)}, 1)},
    };
}

}  // namespace tidvex::test
