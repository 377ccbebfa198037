/*
 * Identifies an entry by device and inode, and converts that pair to decimal text and back. take
 * uses the stat data that HeldFolder::holdEntry gathered, so the path is not looked up a second
 * time.
 */
#include "Removal/EntryIdentity.h"

#include <cerrno>
#include <charconv>

#include "Removal/HeldFolder.h"

namespace tidvex {

std::optional<EntryIdentity> EntryIdentity::take(const std::string& physicalPath, std::error_code& error)
{
    auto held = HeldFolder::holdEntry(physicalPath, error);
    if (!held)
        return std::nullopt;
    // For holdEntry a missing entry is no failure and leaves error clear, so ENOENT is set here.
    if (!held->entry()) {
        error = std::error_code(ENOENT, std::generic_category());
        return std::nullopt;
    }
    return of(*held->entry());
}

std::string EntryIdentity::text() const
{
    return std::to_string(static_cast<unsigned long long>(device)) + ":" +
           std::to_string(static_cast<unsigned long long>(inode));
}

std::optional<EntryIdentity> EntryIdentity::parse(std::string_view text)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size())
        return std::nullopt;
    unsigned long long device = 0, inode = 0;
    const char* end = text.data() + text.size();
    auto first = std::from_chars(text.data(), text.data() + colon, device);
    auto second = std::from_chars(text.data() + colon + 1, end, inode);
    // Each number must fill its whole part: "12:34x" stops before the x and is refused.
    if (first.ec != std::errc() || first.ptr != text.data() + colon || second.ec != std::errc() || second.ptr != end)
        return std::nullopt;
    EntryIdentity identity{dev_t(device), ino_t(inode)};
    // Casting back catches a number too large for dev_t or ino_t, which would otherwise be cut to
    // another identity.
    if (static_cast<unsigned long long>(identity.device) != device ||
        static_cast<unsigned long long>(identity.inode) != inode)
        return std::nullopt;
    return identity;
}

}  // namespace tidvex
