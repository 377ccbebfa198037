/*
 * Gives the leftover kinds their display name, colour and symbol, and sorts a found path into one
 * of them. One table holds the display data: lookups by kind index it directly, while
 * fromRawValue() and allCases() walk it. categorize() stands apart from the table and judges the
 * path text alone, without touching the disk.
 */
#include "ViewModels/Uninstall/LeftoverGroup.h"
#include "ViewModels/Palette.h"


namespace tidvex::LeftoverGroups {

namespace {

// rawValue stays untranslated, because QT_TRANSLATE_NOOP merely marks the text for extraction;
// lookups by name therefore work the same in every language.
struct GroupInfo {
    LeftoverGroup group;
    std::string rawValue;
    QColor (*tint)();
    std::string icon;
};

// Built on first use and kept for the life of the program, so the references handed out by
// rawValue() and icon() stay valid.
const std::vector<GroupInfo>& table()
{
    static const std::vector<GroupInfo> groups{
        {LeftoverGroup::application, QT_TRANSLATE_NOOP("Tidvex", "Application"), &palette::blue, "app.fill"},
        {LeftoverGroup::caches, QT_TRANSLATE_NOOP("Tidvex", "Caches"), &palette::orange, "internaldrive.fill"},
        {LeftoverGroup::appSupport, QT_TRANSLATE_NOOP("Tidvex", "Application Support"), &palette::purple, "shippingbox.fill"},
        {LeftoverGroup::preferences, QT_TRANSLATE_NOOP("Tidvex", "Preferences"), &palette::cyan, "gearshape.fill"},
        {LeftoverGroup::logs, QT_TRANSLATE_NOOP("Tidvex", "Logs"), &palette::yellow, "doc.text.fill"},
        {LeftoverGroup::containers, QT_TRANSLATE_NOOP("Tidvex", "Containers"), &palette::pink, "cube.box.fill"},
        {LeftoverGroup::launchAgents, QT_TRANSLATE_NOOP("Tidvex", "Launch Agents"), &palette::red, "bolt.fill"},
        {LeftoverGroup::other, QT_TRANSLATE_NOOP("Tidvex", "Other Files"), &palette::green, "doc.fill"},
    };
    return groups;
}

// Uses the enum value as the index without a check, so the table's rows must stand in the enum's
// declaration order and a new kind needs its row at the same position.
const GroupInfo& info(LeftoverGroup group) { return table()[size_t(group)]; }

}  // namespace

const std::string& rawValue(LeftoverGroup group) { return info(group).rawValue; }

std::optional<LeftoverGroup> fromRawValue(std::string_view raw)
{
    for (const GroupInfo& entry : table())
        if (entry.rawValue == raw)
            return entry.group;
    return std::nullopt;
}

const std::vector<LeftoverGroup>& allCases()
{
    static const std::vector<LeftoverGroup> cases = [] {
        std::vector<LeftoverGroup> list;
        for (const GroupInfo& entry : table())
            list.push_back(entry.group);
        return list;
    }();
    return cases;
}

QColor tint(LeftoverGroup group) { return info(group).tint(); }

const std::string& icon(LeftoverGroup group) { return info(group).icon; }

LeftoverGroup categorize(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    // Tested before the folders, so a bundle at "/Library/Application Support/X/Helper.app" counts
    // as an application and not as support files.
    if (path.size() >= 4 && path.substr(path.size() - 4) == ".app")
        return LeftoverGroup::application;
    // Tried in this order; the first fragment found decides.
    static const std::vector<std::pair<std::string_view, LeftoverGroup>> fragments{
        {"/Caches/", LeftoverGroup::caches},
        {"/Application Support/", LeftoverGroup::appSupport},
        {"/Preferences/", LeftoverGroup::preferences},
        {"/Logs/", LeftoverGroup::logs},
        {"/DiagnosticReports/", LeftoverGroup::logs},
        {"/Containers/", LeftoverGroup::containers},
        {"/Group Containers/", LeftoverGroup::containers},
        {"/LaunchAgents/", LeftoverGroup::launchAgents},
        {"/LaunchDaemons/", LeftoverGroup::launchAgents},
    };
    // Order matters for nested folders: "/Library/Containers/x/Data/Library/Caches/y" is a cache,
    // since "/Caches/" is tried before "/Containers/". "/Group Containers/" needs its own entry
    // because a space, not a slash, precedes "Containers" there.
    for (const auto& [fragment, group] : fragments)
        if (path.find(fragment) != std::string_view::npos)
            return group;
    return LeftoverGroup::other;
}

}  // namespace tidvex::LeftoverGroups
