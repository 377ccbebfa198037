/*
 * Converts the work list and the results to flat byte strings and back. In the list an identity
 * belongs to a path by its position alone, so the order of records carries meaning. Each report
 * record ends in its own NUL, so encoded records can be appended to one another. Both readers skip
 * what they cannot use and return the rest, so a caller gets no error for damaged input.
 */
#include "Removal/AdminReport.h"

namespace tidvex {

namespace {
constexpr char identityMark = '@';
}

std::string AdminList::encoded(const std::vector<AdminListEntry>& entries)
{
    std::string bytes;
    for (const AdminListEntry& entry : entries) {
        // The separator goes in front of a later path, so the list has no trailing NUL: "/a" with
        // device 5 and inode 9 gives "/a", NUL, "@5:9".
        if (!bytes.empty())
            bytes += '\0';
        bytes += entry.path;
        if (entry.identity) {
            bytes += '\0';
            bytes += identityMark;
            bytes += entry.identity->text();
        }
    }
    return bytes;
}

std::vector<AdminListEntry> AdminList::parse(const std::string& bytes)
{
    std::vector<AdminListEntry> list;
    bool identityTaken = true;  // the entry before has its identity (or there is none)
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        if (end > start) {
            const std::string_view record(bytes.data() + start, end - start);
            if (record[0] == identityMark) {
                // Belongs to the path just before it; one that does not parse leaves the
                // entry without an identity, and the helper refuses it.
                if (!identityTaken)
                    list.back().identity = EntryIdentity::parse(record.substr(1));
                // Set even when the parse failed, so a second identity record in a row is ignored.
                identityTaken = true;
            } else {
                list.push_back({std::string(record), std::nullopt});
                identityTaken = false;
            }
        }
        start = end + 1;
    }
    return list;
}

std::string AdminReportRecord::encoded() const
{
    std::string record = status;
    record += '\t';
    // parse splits at the first two tabs, so a tab left in the reason would push part of it into
    // the path.
    for (char c : reason)
        record += (c == '\t' || c == '\0') ? ' ' : c;
    record += '\t';
    record += path;
    record += '\0';
    return record;
}

std::vector<AdminReportRecord> AdminReportRecord::parse(const std::string& report)
{
    std::vector<AdminReportRecord> records;
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\0', start);
        if (end == std::string::npos)
            end = report.size();
        const std::string record = report.substr(start, end - start);
        start = end + 1;
        const size_t tab1 = record.find('\t');
        const size_t tab2 = tab1 == std::string::npos ? std::string::npos : record.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            continue;
        records.push_back({record.substr(0, tab1), record.substr(tab1 + 1, tab2 - tab1 - 1), record.substr(tab2 + 1)});
    }
    return records;
}

}  // namespace tidvex
