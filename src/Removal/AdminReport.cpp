#include "Removal/AdminReport.h"

namespace tidvex {

std::string AdminList::encoded(const std::vector<std::string>& paths)
{
    std::string bytes;
    for (size_t k = 0; k < paths.size(); ++k) {
        if (k > 0)
            bytes += '\0';
        bytes += paths[k];
    }
    return bytes;
}

std::vector<std::string> AdminList::parse(const std::string& bytes)
{
    std::vector<std::string> list;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        if (end > start)
            list.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

std::string AdminReportRecord::encoded() const
{
    std::string record = status;
    record += '\t';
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
