#pragma once

#include <QCollator>
#include <QString>

namespace tidvex {

// The order of the installed-application list (the store's list and `tidvex list`; the
// uninstaller's table sorts by its own columns): the user's locale, case-insensitive, so
// "Éclair" sorts among the E's.
// The C and POSIX locales (a minimal system's default) collate by code point, which would
// put "Éclair" after "Zulu"; they get English collation instead.
QCollator appNameCollator();

}  // namespace tidvex
