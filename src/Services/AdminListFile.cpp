/*
 * Writes the encoded entries to a freshly named temporary file that lasts as long as the returned
 * object.
 */
#include "Services/AdminListFile.h"

#include <QUuid>

#include "Paths/Paths.h"
#include "Platform/FileOperations.h"

namespace tidvex {

std::string AdminListFile::newName()
{
    return "tidvex-rm-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::unique_ptr<AdminListFile> AdminListFile::stage(FileOperations& files, const std::vector<AdminListEntry>& entries,
                                                    std::error_code& error)
{
    const std::string bytes = AdminList::encoded(entries);
    const std::string path = paths::append(files.temporaryDirectory(), newName());
    error = files.createExclusive(path, bytes);
    if (error)
        return nullptr;
    // Built only once creation succeeded, so a name already taken never leads the destructor to
    // remove someone else's file.
    return std::unique_ptr<AdminListFile>(new AdminListFile(files, path));
}

// The FileOperations passed to stage() is kept by reference and must outlive this object.
AdminListFile::~AdminListFile() { m_files.removeFile(m_path); }

}  // namespace tidvex
