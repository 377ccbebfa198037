/*
 * Builds the list of local snapshots by joining the output of two tools: getLocalSnapshots takes
 * names and dates from a plain text listing, and apfsSnapshotSizes supplies a map from name to
 * bytes read from a property list. A snapshot is returned only when both sides know it and its
 * size is above zero. A tool that fails or output that cannot be parsed gives an empty result, so
 * callers cannot tell that case from having no snapshots.
 */
#include "Services/ScanEngine.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Paths/Paths.h"
#include "Platform/Logger.h"
#include "Platform/PropertyList.h"
#include "Services/ScanSupport.h"
#include "Services/ScanToolRunner.h"

// Local backup snapshots, as the backup tool lists them and the disk utility sizes them.
// Neither tool exists on Linux: their start fails and there is no snapshot, but the
// parsing is kept for a system that has them.
namespace tidvex {

using namespace scansupport;

std::vector<ScanEngine::SnapshotInfo> ScanEngine::getLocalSnapshots()
{
    std::vector<SnapshotInfo> snapshots;
    const auto result = toolRunner().run({paths::system("/usr/bin/tmutil"),
                                          {"listlocalsnapshots", "/"},
                                          "tmutil listlocalsnapshots failed",
                                          LogLevel::info,
                                          "getLocalSnapshots()",
                                          {}});
    if (!result || !isValidUtf8(result->standardOutput))
        return snapshots;

    // Filled at the first line that passes the filter, so the second tool is not started when
    // there is nothing to size and runs at most once otherwise. An empty map left by a failure
    // counts as filled.
    std::optional<std::map<std::string, int64_t>> sizes;
    for (std::string_view raw : split(result->standardOutput, '\n')) {
        const std::string_view line = trimmed(raw, [](char c) { return c == ' ' || c == '\t'; });
        if (line.empty() || line.find("TimeMachine") == std::string_view::npos)
            continue;
        OptionalDate date;
        // The date comes from the first piece between dots that fits the pattern in full, read as
        // local time. A name without such a piece keeps an empty date and can still be listed.
        for (std::string_view piece : split(line, '.')) {
            const QDateTime parsed = QDateTime::fromString(QString::fromUtf8(piece.data(), qsizetype(piece.size())),
                                                           QStringLiteral("yyyy-MM-dd-HHmmss"));
            if (parsed.isValid()) {
                date = Date(std::chrono::milliseconds(parsed.toMSecsSinceEpoch()));
                break;
            }
        }
        if (!sizes)
            sizes = apfsSnapshotSizes();
        auto it = sizes->find(std::string(line));
        if (it != sizes->end() && it->second > 0)
            snapshots.push_back({std::string(line), it->second, date});
    }
    return snapshots;
}

std::map<std::string, int64_t> ScanEngine::apfsSnapshotSizes()
{
    std::map<std::string, int64_t> sizes;
    const auto result = toolRunner().run({paths::system("/usr/sbin/diskutil"),
                                          {"apfs", "listSnapshots", "/", "-plist"},
                                          "diskutil apfs listSnapshots failed",
                                          LogLevel::warning,
                                          "apfsSnapshotSizes()",
                                          {}});
    if (!result)
        return sizes;
    const auto root = plist::fromData(result->standardOutput);
    const auto fail = [&] {
        Logger::shared().log("Could not parse APFS snapshot plist", LogLevel::info, "apfsSnapshotSizes()");
        return std::map<std::string, int64_t>{};
    };
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return fail();
    const QVariant list = root->toMap().value(QStringLiteral("Snapshots"));
    if (list.typeId() != QMetaType::QVariantList)
        return fail();
    const QVariantList entries = list.toList();
    // All entries are checked before one is read, so a single entry of the wrong kind discards the
    // whole list instead of giving a partial map. An entry that is a map but lacks a text name or
    // a 64-bit size is merely skipped below.
    for (const QVariant& entry : entries)
        if (entry.typeId() != QMetaType::QVariantMap)
            return fail();
    for (const QVariant& entry : entries) {
        const QVariantMap snapshot = entry.toMap();
        const QVariant name = snapshot.value(QStringLiteral("SnapshotName"));
        const QVariant size = snapshot.value(QStringLiteral("DataSize"));
        if (name.typeId() == QMetaType::QString && size.typeId() == QMetaType::LongLong)
            sizes[name.toString().toStdString()] = size.toLongLong();
    }
    return sizes;
}

}  // namespace tidvex
