#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tidvex {

// The fixed path rules of the removal engine, shared with the administrator helper so both
// apply exactly the same lists. Built for one home folder; absolute system folders go
// through paths::system(), so tests can point them at a fixture. Paths are compared by
// components: "/a/CachesOld" is not inside "/a/Caches".
class RemovalRules {
public:
    // `home` as the user's account gives it. When it is reached through a symbolic link the
    // home-based lists are also built from its resolved form; the folders below it are
    // never resolved, so a link "Caches -> Documents" cannot widen a list.
    explicit RemovalRules(std::string home);

    const std::string& home() const { return m_home; }
    // home, and its resolved form when that differs.
    const std::vector<std::string>& homeForms() const { return m_homes; }

    // The folders deletion is allowed in: 20 under the home folder, 7 system ones.
    const std::vector<std::string>& allowedRoots() const { return m_allowedRoots; }

    // The standardised path lies inside (or is) one of the allowed roots.
    bool isSafeToDelete(const std::string& resolvedPath) const;
    // Large and old files: strictly below the user's Downloads, Documents or Desktop.
    bool isExplicitSingleFileDeletable(const std::string& resolvedPath) const;
    // The extra places of the administrator pass: application bundles, installer receipts,
    // launch-daemon and launch-agent property lists.
    bool isSafeUninstallEscalationPath(const std::string& path) const;
    // The deny-list of the move to the Trash.
    bool isProtectedFromTrashing(const std::string& resolvedPath) const;
    // Which of the 27 allowed roots the standardised path is exactly (0-based, in the order
    // of the list; a home root counts as the same root in both home forms), if any.
    std::optional<size_t> rootIndexOf(const std::string& path) const;
    // The sticky temporary folder ("/tmp", "/var/tmp" and their "/private" forms) that
    // holds the standardised path, if any.
    std::optional<std::string> stickyTemporaryFolderOf(const std::string& path) const;

    // The root is standardised, the path taken as given: true when the path equals the root
    // or lies below it.
    static bool isInside(const std::string& path, const std::string& root);
    // Below `root`, inside a component ending in ".app" (any case); not the root itself.
    static bool isAppBundlePath(const std::string& path, const std::string& root);
    // Directly in `root`, extension "plist" or "bom" (any case).
    static bool isReceiptPath(const std::string& path, const std::string& root);
    // Directly in `root`, extension "plist" (any case).
    static bool isPlistUnder(const std::string& path, const std::string& root);

    // Every entry from just below `folder` down to `path` (or `folder` itself when they are
    // equal) is owned by `uid`. `ownerOf` answers for one entry without following links.
    static bool isOwnedThroughout(const std::string& path, const std::string& folder, uid_t uid,
                                  const std::function<std::optional<uid_t>(const std::string&)>& ownerOf);

private:
    std::string m_home;
    std::vector<std::string> m_homes;
    std::vector<std::string> m_allowedRoots;
    std::vector<size_t> m_rootIndex;  // position in the 27-entry list of each allowed root
};

}  // namespace tidvex
