/*
 * Forwards a format call from QML to the free function tidvex::format.
 */
#include "Views/Components/Localized.h"

#include "Platform/Localization.h"

namespace tidvex {

QString Localized::format(const QString& key, const QVariantList& arguments)
{
    // Without the qualifier the name would find this method itself and recurse.
    return tidvex::format(key, arguments);
}

}  // namespace tidvex
