#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tidvex {

// The English text is the translation key. localized() looks it up in the installed
// translator; format() then fills printf-style placeholders in order: "%@" (text), "%lld"
// and "%d" (integers), positional forms such as "%1$@", and "%%" for a percent sign.
QString localized(const char* key);
QString format(const QString& pattern, const QVariantList& arguments);
inline QString localizedFormat(const char* key, const QVariantList& arguments)
{
    return format(localized(key), arguments);
}

}  // namespace tidvex
