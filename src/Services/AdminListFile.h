#pragma once

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Removal/AdminReport.h"

namespace tidvex {

class FileOperations;

// The list of entries handed to the administrator helper (AdminList): "tidvex-rm-<UUID>" in
// the temporary folder, created exclusively (mode 0600), removed again when this object
// goes away, on every return once it was written.
class AdminListFile {
public:
    static std::unique_ptr<AdminListFile> stage(FileOperations& files, const std::vector<AdminListEntry>& entries,
                                                std::error_code& error);
    ~AdminListFile();
    AdminListFile(const AdminListFile&) = delete;
    AdminListFile& operator=(const AdminListFile&) = delete;

    const std::string& path() const { return m_path; }
    static std::string newName();

private:
    AdminListFile(FileOperations& files, std::string path) : m_files(files), m_path(std::move(path)) {}
    FileOperations& m_files;
    std::string m_path;
};

}  // namespace tidvex
