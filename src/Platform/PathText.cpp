/*
 * Decodes a path view by its length, needing no NUL terminator.
 */
#include "Platform/PathText.h"

#include <QByteArray>
#include <QFile>

namespace tidvex {

QString pathText(std::string_view path) { return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size()))); }

}  // namespace tidvex
