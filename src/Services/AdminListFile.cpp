#include "Services/AdminListFile.h"

#include <QUuid>

#include "Platform/FileOperations.h"
#include "Paths/Paths.h"
#include "Removal/AdminReport.h"

namespace tidvex {

std::string AdminListFile::newName()
{
    return "tidvex-rm-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::unique_ptr<AdminListFile> AdminListFile::stage(FileOperations& files, const std::vector<std::string>& paths,
                                                    std::error_code& error)
{
    const std::string bytes = AdminList::encoded(paths);
    const std::string path = paths::append(files.temporaryDirectory(), newName());
    error = files.createExclusive(path, bytes);
    if (error)
        return nullptr;
    return std::unique_ptr<AdminListFile>(new AdminListFile(files, path));
}

AdminListFile::~AdminListFile() { m_files.removeFile(m_path); }

}  // namespace tidvex
