#pragma once

#include <QVariant>
#include <optional>
#include <string>

namespace tidvex::plist {

// Property lists (XML or binary) through libplist, as Qt values: dictionaries become
// QVariantMap, arrays QVariantList, strings QString, integers qint64, reals double, booleans bool, data QByteArray and
// dates QDateTime (UTC).
std::optional<QVariant> fromData(const std::string& bytes);
std::optional<QVariant> fromFile(const std::string& path);

}  // namespace tidvex::plist
