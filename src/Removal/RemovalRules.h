#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>
#include <vector>

#include "Removal/EntryIdentity.h"

namespace tidvex {

class HeldFolder;

// The fixed rules about what may be removed: the allowed roots of the removal engine and
// the administrator helper, the large-file places, the administrator pass's extra places,
// the Trash deny-list, the shared temporary folders and the home-folder credential paths
// (the orphan policy, OrphanSafetyPolicy, builds on them). Built for one home folder;
// absolute system folders go through paths::system(), so tests can point them at a
// fixture. Paths are compared by components: "/a/CachesOld" is not inside "/a/Caches".
class RemovalRules {
public:
    // `home` as the user's account gives it. When it is reached through a symbolic link the
    // home-based lists are also built from its resolved form; the folders below it are
    // never resolved, so a link "Caches -> Documents" cannot widen a list.
    explicit RemovalRules(std::string home);

    const std::string& home() const { return m_home; }
    // home, and its resolved form when that differs.
    const std::vector<std::string>& homeForms() const { return m_homes; }

    // The folders deletion is allowed in: 27 under the home folder, 7 system ones.
    const std::vector<std::string>& allowedRoots() const { return m_allowedRoots; }

    // The places one permanent deletion may reach, by what is being removed.
    enum class DeletionScope {
        junk,  // the allowed roots
        largeFile,  // below Downloads, Documents or Desktop
        junkOrEscalation,  // the allowed roots and the administrator pass's extra places
        anyKind,  // all three (the helper: its list carries no category)
    };
    // The one place rule of every permanent deletion: the resolved path lies where `scope`
    // allows, and when it is exactly one of the allowed roots, `path` named that root itself
    // rather than reaching it through a link (that would remove the whole folder).
    bool allowsDeletion(const std::string& path, const std::string& resolvedPath, DeletionScope scope) const;

    using OwnerLookup = std::function<std::optional<uid_t>(const std::string&)>;
    // Another user's entry in a shared temporary folder (theirs, or a running service's):
    // the resolved path lies below a sticky temporary folder and is not `uid`'s all the way
    // down from it. `ownerOf` answers for one entry without following links.
    bool isOtherUsersTemporaryEntry(const std::string& resolvedPath, uid_t uid, const OwnerLookup& ownerOf) const;
    // The owner of the entry itself on disk (lstat).
    static std::optional<uid_t> ownerOnDisk(const std::string& path);

    // The standardised path lies inside (or is) one of the allowed roots.
    bool isSafeToDelete(const std::string& resolvedPath) const;
    // Large and old files: strictly below the user's Downloads, Documents or Desktop.
    bool isExplicitSingleFileDeletable(const std::string& resolvedPath) const;
    // The extra places of the administrator pass: application bundles, installer receipts,
    // launch-daemon and launch-agent property lists.
    bool isSafeUninstallEscalationPath(const std::string& path) const;
    // The deny-list of the move to the Trash: its fixed folders themselves, and the operating
    // system's own tree ("/usr" but "/usr/local", "/bin", "/lib", "/boot", ...) whole.
    bool isProtectedFromTrashing(const std::string& resolvedPath) const;
    // The device and inode of each protected folder of the Trash as it is now (and of a link
    // standing at its name). Taken before the user can choose an entry, they go with the
    // request (TrashMoveRequest::protectedEarlier): a protected folder exchanged with the
    // chosen entry, or renamed into its place, is still known for what it was.
    std::vector<EntryIdentity> protectedFolderIdentities() const;
    // Which of the 34 allowed roots the standardised path is exactly (0-based, in the order
    // of the list; a home root counts as the same root in both home forms), if any.
    std::optional<size_t> rootIndexOf(const std::string& path) const;
    // The sticky temporary folder ("/tmp", "/var/tmp" and their "/private" forms) that
    // holds the standardised path, if any.
    std::optional<std::string> stickyTemporaryFolderOf(const std::string& path) const;

    // Home-folder credential paths ("~/.ssh", "~/.aws", ...): the path is one of them or lies
    // below one, compared exactly, in both home forms.
    bool isCredentialPath(std::string_view path) const;
    // A selection refused as a credential path: as given, standardised, or where its links lead.
    bool isCredentialSelection(const std::string& path) const;
    // The one judge of every move to the Trash (Space Lens's and the uninstaller's), right
    // before the act. The path is resolved once: its folder with every link resolved, the
    // entry's own name kept (a link moves as a link). That folder is held (HeldFolder) and
    // the entry looked at in it; the move then acts in the folder held, never by the path
    // again. Refused, with `error` set:
    // - RemovalError::protectedPlace: the entry, or where it leads, is protected from the
    //   Trash, by its path or by being the very folder (device and inode) of a protected one
    //   reached under another name, now or when `protectedEarlier` was taken;
    // - RemovalError::resolutionChanged: the path leads elsewhere when resolved again, or a
    //   link appeared on the way before the folder was held;
    // - RemovalError::changedSinceChecked: a credential place (when refused), or another
    //   entry than the one listed.
    // Judged with no identity and no folder when nothing is there: the act has nothing to move.
    struct TrashMoveRequest {
        std::string path;
        bool refuseCredentialPaths = false;  // the uninstaller's files
        // The list carried the entry as it was listed: `listed` (none when nothing was there
        // then). Another entry there now is refused. Otherwise the identity is taken here.
        bool carriesListedIdentity = false;
        std::optional<EntryIdentity> listed;
        // protectedFolderIdentities() taken before the choice (none: only those of now count).
        std::vector<EntryIdentity> protectedEarlier;
    };
    struct JudgedPlace {
        std::string place;
        std::optional<EntryIdentity> identity;
        std::shared_ptr<const HeldFolder> folder;  // the entry's folder, held since the judgement
    };
    // How links are resolved (every component, as far as they lead); by default resolvedPath.
    using Resolver = std::function<std::string(const std::string&)>;
    std::optional<JudgedPlace> judgeTrashMove(const TrashMoveRequest& request, std::error_code& error,
                                              const Resolver& resolver = {}) const;
    // The suffixes below the home folder that name credential paths, in their fixed order.
    static const std::vector<std::string>& credentialSuffixes();

    // Refused for lack of permission, an uninstaller's file still worth the administrator
    // pass: isSafeUninstallEscalationPath where its links lead.
    bool isUninstallEscalationTarget(const std::string& path) const;

    // `path` standardised, with the links of every component resolved as far as they lead
    // (components that do not exist are kept as written). Absent for a link loop.
    static std::optional<std::string> resolvedPath(std::string_view path);

    // The root is standardised, the path taken as given: true when the path equals the root
    // or lies below it.
    static bool isInside(const std::string& path, const std::string& root);
    // Below `root`, inside a component ending in ".app" (any case); not the root itself.
    static bool isAppBundlePath(const std::string& path, const std::string& root);
    // Directly in `root`, extension "plist" or "bom" (any case).
    static bool isReceiptPath(const std::string& path, const std::string& root);
    // Directly in `root`, extension "plist" (any case).
    static bool isPlistUnder(const std::string& path, const std::string& root);

    // A removal refused for lack of permission (exactly EACCES or EPERM): what the
    // administrator pass is for.
    static bool isPermissionRefusal(const std::error_code& error);

    // Every entry from just below `folder` down to `path` (or `folder` itself when they are
    // equal) is owned by `uid`. `ownerOf` answers for one entry without following links.
    static bool isOwnedThroughout(const std::string& path, const std::string& folder, uid_t uid,
                                  const std::function<std::optional<uid_t>(const std::string&)>& ownerOf);

private:
    // The entry (and, for a link, what it leads to) is one of the protected folders of the
    // Trash, by device and inode, whatever name reached it: as they are now or `earlier`.
    bool isProtectedIdentity(const struct stat& entry, const std::optional<struct stat>& target,
                             const std::vector<EntryIdentity>& earlier) const;

    std::string m_home;
    std::vector<std::string> m_homes;
    std::vector<std::string> m_allowedRoots;
    std::vector<size_t> m_rootIndex;  // position in the 34-entry list of each allowed root
};

}  // namespace tidvex
