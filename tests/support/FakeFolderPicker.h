#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Platform/FolderPicker.h"

namespace tidvex::test {

// Answers folder requests in place of the dialog, keeping every request it was given.
// `answer` unset means the user cancelled; `respond`, when set, answers instead.
class FakeFolderPicker : public FolderPicker {
public:
    std::optional<QStringList> answer;
    std::function<std::optional<QStringList>()> respond;
    std::vector<Request> requests;

    std::optional<QStringList> pickFolders(const Request& request) override
    {
        requests.push_back(request);
        return respond ? respond() : answer;
    }
};

}  // namespace tidvex::test
