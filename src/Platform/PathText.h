#pragma once

#include <QString>
#include <string_view>

namespace tidvex {

// A path's native bytes as text, for the interface and for Qt's file interfaces: decoded as
// Qt decodes file names, so QFile::encodeName gives the same bytes back, even for a name
// that is not valid UTF-8.
QString pathText(std::string_view path);

}  // namespace tidvex
