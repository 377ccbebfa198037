/*
 * Turns application names and bundle identifiers into comparable search terms, and tests, counts
 * and cuts text by whole characters. Most functions first ask whether the text is simple ASCII and
 * then work on bytes; other text is converted to QString, walked cluster by cluster and converted
 * back to UTF-8. Both routes have to agree on ASCII input, so a change to one needs the same
 * change in the other. The identifier functions share one splitter that keeps empty components,
 * which is why their component counts are strict. The only shared state is constant tables built
 * on first use.
 */
#include "Logic/Scanning/StringNormalization.h"

#include <QRegularExpression>
#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <vector>

namespace tidvex {
namespace {

// Plain ASCII without carriage returns: every byte is one character ("\r\n" is a single
// character, so texts holding "\r" take the Unicode path).
bool isSimpleAscii(std::string_view text)
{
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and pass
    // as ASCII.
    for (unsigned char c : text)
        if (c >= 0x80 || c == '\r')
            return false;
    return true;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool isRemovedInNormalization(char32_t c) { return c == U' ' || c == U'-' || c == U'_' || c == U'.'; }

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string toStd(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// Composition runs last, so the result is in NFC whatever sequence the lower-casing produced.
QString lowerComposed(const QString& text) { return text.toLower().normalized(QString::NormalizationForm_C); }

// Calls `visit(start, length)` for every grapheme cluster of `text`, in UTF-16 positions.
template <class Visit>
void forEachCharacter(const QString& text, Visit visit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        // Skips empty ranges, so a visitor can rely on a length of at least one.
        if (end > start)
            visit(start, end - start);
        start = end;
    }
}

// First code point of the cluster at `start`.
char32_t codePointAt(const QString& text, qsizetype start)
{
    // Joins a surrogate pair into one code point; an unpaired surrogate is returned as its own
    // value.
    QChar high = text.at(start);
    if (high.isHighSurrogate() && start + 1 < text.size() && text.at(start + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(high, text.at(start + 1));
    return high.unicode();
}

// Byte offsets (in the UTF-8 form of `text`) at which a character starts, plus the end.
std::vector<bool> characterBoundaries(const QString& text, size_t utf8Length)
{
    // UTF-8 offset of every UTF-16 position.
    std::vector<size_t> offset(size_t(text.size()) + 1, 0);
    size_t bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        offset[size_t(i)] = bytes;
        char16_t u = text.at(i).unicode();
        // A surrogate pair takes four bytes in UTF-8. They are all counted at the high half and
        // none at the low half, so the offsets hold only for well-formed text, which
        // containsCharacters checks beforehand.
        if (QChar::isHighSurrogate(u))
            bytes += 4;
        else if (QChar::isLowSurrogate(u))
            bytes += 0;
        else if (u < 0x80)
            bytes += 1;
        else if (u < 0x800)
            bytes += 2;
        else
            bytes += 3;
    }
    offset[size_t(text.size())] = bytes;
    std::vector<bool> boundary(utf8Length + 1, false);
    boundary[0] = true;
    forEachCharacter(text, [&](qsizetype start, qsizetype length) {
        size_t end = offset[size_t(start + length)];
        if (end <= utf8Length)
            boundary[end] = true;
    });
    return boundary;
}

// The parts are views into the argument and must not outlive it. Empty components are kept: "a..b"
// gives "a", "" and "b", and an empty text gives one empty part, so the result is never empty.
std::vector<std::string_view> splitAtDots(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

}  // namespace

std::string lowercased(std::string_view text)
{
    if (isSimpleAscii(text)) {
        std::string out(text);
        for (char& c : out)
            c = asciiLower(c);
        return out;
    }
    return toStd(lowerComposed(toQString(text)));
}

std::string normalizedForMatching(std::string_view text)
{
    if (isSimpleAscii(text)) {
        std::string out;
        out.reserve(text.size());
        for (char c : text)
            if (!isRemovedInNormalization(char32_t(c)))
                out += asciiLower(c);
        return out;
    }
    // A character is removed only when it is exactly one of the four; a blank carrying a
    // combining mark is a different character and stays.
    const QString lower = lowerComposed(toQString(text));
    QString out;
    out.reserve(lower.size());
    forEachCharacter(lower, [&](qsizetype start, qsizetype length) {
        if (length == 1 && isRemovedInNormalization(lower.at(start).unicode()))
            return;
        out.append(QStringView(lower).mid(start, length));
    });
    return toStd(out);
}

std::string bundleLastTwoComponents(std::string_view identifier)
{
    std::vector<std::string_view> kept;
    for (auto part : splitAtDots(identifier))
        if (part != "-")
            kept.push_back(part);
    // With "com.acme.-.tool" the "-" is dropped, three components remain, and starting at index 1
    // gives "acmetool". Two or fewer are all used.
    size_t first = kept.size() > 2 ? kept.size() - 2 : 0;
    std::string out;
    // Only lower-cased, so a hyphen inside a component survives: "com.my-co.App" gives "my-coapp",
    // whereas normalizedForMatching would remove it.
    for (size_t i = first; i < kept.size(); ++i)
        out += lowercased(kept[i]);
    return out;
}

std::string lettersOnly(std::string_view text)
{
    if (isSimpleAscii(text)) {
        std::string out;
        for (char c : text)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                out += asciiLower(c);
        return out;
    }
    const QString source = toQString(text);
    QString letters;
    forEachCharacter(source, [&](qsizetype start, qsizetype length) {
        // The first code point decides for the whole cluster, so a letter keeps its combining
        // marks and a mark is not judged by itself.
        if (QChar::isLetter(codePointAt(source, start)))
            letters.append(QStringView(source).mid(start, length));
    });
    return toStd(lowerComposed(letters));
}

std::optional<std::string> bundleCompanyName(std::string_view identifier)
{
    auto parts = splitAtDots(identifier);
    // "com.my-co.app" gives "myco"; a middle component of just "-" gives a present but empty
    // string.
    if (parts.size() != 3 || parts[1].empty())
        return std::nullopt;
    return normalizedForMatching(parts[1]);
}

std::optional<std::string> baseBundleIdentifier(std::string_view identifier)
{
    static const std::array<std::string_view, 12> helperWords{
        "helper",    "agent",   "daemon",    "service",     "xpc",   "launcher",
        "updater",   "installer", "uninstaller", "login", "extension", "plugin"};
    auto parts = splitAtDots(identifier);
    // At least three components must remain after the cut: "com.acme.tool.helper" becomes
    // "com.acme.tool", while "com.acme.helper" is rejected.
    if (parts.size() < 4)
        return std::nullopt;
    const std::string last = lowercased(parts.back());
    if (std::find(helperWords.begin(), helperWords.end(), last) == helperWords.end())
        return std::nullopt;
    // The extra 1 removes the dot before the last component. Only one level is cut, so
    // "com.acme.tool.xpc.helper" keeps its "xpc".
    return std::string(identifier.substr(0, identifier.size() - parts.back().size() - 1));
}

std::string strippingTrailingVersion(std::string_view name)
{
    // The leading white space is required, so "Python3" and "1984" stay whole. Only the last
    // number group goes: "Tool 2 3" becomes "Tool 2".
    static const QRegularExpression trailingVersion(QStringLiteral("\\s+\\d+(\\.\\d+)*\\s*$"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
    QString text = toQString(name);
    text.replace(trailingVersion, QString());
    qsizetype begin = 0, end = text.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return toStd(text.mid(begin, end - begin));
}

std::size_t characterCount(std::string_view text)
{
    if (isSimpleAscii(text))
        return text.size();
    std::size_t count = 0;
    forEachCharacter(toQString(text), [&](qsizetype, qsizetype) { ++count; });
    return count;
}

bool containsCharacters(std::string_view text, std::string_view term)
{
    if (term.empty() || text.empty() || term.size() > text.size())
        return false;
    // A missing byte sequence settles the answer cheaply, before any Unicode conversion.
    size_t at = text.find(term);
    if (at == std::string_view::npos)
        return false;
    if (isSimpleAscii(text))
        return true;
    const QString source = toQString(text);
    if (toStd(source) != text)
        return true;  // not valid UTF-8: the byte match is all we can judge
    const std::vector<bool> boundary = characterBoundaries(source, text.size());
    // Moves on by one byte after a rejected hit, so overlapping and later matches are still tried.
    // Searching "e" in "e" plus a combining acute followed by "e", the hit at byte 0 ends inside a
    // character, and the one at byte 3 is accepted.
    for (; at != std::string_view::npos; at = text.find(term, at + 1))
        if (boundary[at] && boundary[at + term.size()])
            return true;
    return false;
}

std::string paddedOrCut(std::string_view text, std::size_t width)
{
    if (isSimpleAscii(text)) {
        std::string out(text.substr(0, std::min(width, text.size())));
        // The cut above leaves at most width bytes, so the subtraction cannot wrap.
        out.append(width - out.size(), ' ');
        return out;
    }
    const QString source = toQString(text);
    QString out;
    std::size_t count = 0;
    forEachCharacter(source, [&](qsizetype start, qsizetype length) {
        // Characters past the width are still visited but not counted, so count never exceeds
        // width and the padding length below cannot wrap.
        if (count < width) {
            out.append(QStringView(source).mid(start, length));
            ++count;
        }
    });
    return toStd(out) + std::string(width - count, ' ');
}

}  // namespace tidvex
