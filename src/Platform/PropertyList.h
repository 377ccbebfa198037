#pragma once

#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tidvex::plist {

// What one document may cost. Every document read is held to its limits: no deeper nesting,
// no more objects (binary: once shared references are expanded), no larger file.
struct Limits {
    size_t maxDepth = 512;
    uint64_t maxObjects = 1'000'000;
    size_t maxFileBytes = 16u << 20;
};

// For the small metadata files of bundles and containers (Info.plist and the like), which
// anyone who can drop a folder into a searched place can write: a real one holds a few
// hundred objects, seldom a few thousand.
Limits bundleMetadataLimits();

// Property lists (XML or binary) as Qt values: dictionaries become QVariantMap, arrays
// QVariantList, strings QString, integers qint64, reals double, booleans bool, data
// QByteArray and dates QDateTime (UTC). Absent for anything that is not a property list
// within the limits.
std::optional<QVariant> fromData(const std::string& bytes, const Limits& limits = {});
std::optional<QVariant> fromFile(const std::string& path, const Limits& limits = {});

}  // namespace tidvex::plist
