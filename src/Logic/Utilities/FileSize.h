#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tidvex {

// On-disk (allocated) sizes of files and folders, as application bundles and related files
// are measured. A symbolic link is measured itself, never its target.
namespace FileSizeCalculator {

// Absent when the item cannot be read (missing path). A folder is the sum of its regular
// files' allocated sizes at any depth, package contents included, hidden entries and
// links skipped; a folder that cannot be listed gives 0.
std::optional<int64_t> size(const std::string& path);

}  // namespace FileSizeCalculator
}  // namespace tidvex
