#pragma once

#include <optional>
#include <string>

namespace tidvex {

// Where the Services entry parks an application path until the store takes it (a request
// may arrive before the store exists). Main thread only.
struct ExternalUninstallBuffer {
    static std::optional<std::string> pendingPath;
};

}  // namespace tidvex
