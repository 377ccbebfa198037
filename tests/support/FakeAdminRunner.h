#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Platform/AdminRunner.h"
#include "Removal/AdminReport.h"

namespace tidvex::test {

// Stands in for pkexec and the helper: never runs anything privileged. It records the
// staged list (its bytes and mode) and may remove some of the listed paths itself.
class FakeAdminRunner : public AdminRunner {
public:
    Result answer;
    std::function<void(const std::vector<std::string>&)> act;  // gets the listed paths
    int calls = 0;
    std::string listPath, listBytes;
    int listMode = -1;

    Result removeListedPaths(const std::string& path) override
    {
        ++calls;
        listPath = path;
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        listBytes = s.str();
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0)
            listMode = int(st.st_mode & 07777);
        if (act)
            act(listed());
        return answer;
    }

    // The listed paths, in order (their identities left out).
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (const auto& entry : AdminList::parse(listBytes))
            out.push_back(entry.path);
        return out;
    }
};

}  // namespace tidvex::test
