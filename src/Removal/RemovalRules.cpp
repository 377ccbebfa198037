/*
 * Decides what may be removed for one home folder; nothing is deleted or moved here. The
 * constructor builds the allowed roots and a parallel list of their positions, and the const
 * queries read these afterwards. Permanent deletion is judged by allowsDeletion, which expects a
 * path its caller has already resolved and picks the place checks by scope. A move to the Trash is
 * judged by judgeTrashMove, which resolves the path itself, holds the folder, applies the
 * deny-list by path and by device and inode, then resolves once more before it hands the held
 * folder back.
 */
#include "Removal/RemovalRules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <deque>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Removal/HeldFolder.h"

namespace tidvex {
namespace {

std::string lowered(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes of UTF-8 names can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first: without it the subtraction would wrap around for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Compares plain characters, not components, so callers end the prefix with "/" to keep "/usrx"
// from matching "/usr". A text shorter than the prefix compares unequal and needs no test of its
// own.
bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Counted over one whole resolution, not per component: the 41st link met gives up.
constexpr int maximumLinkHops = 40;

// The folders the Trash never takes themselves (what lies below them it may): system ones
// (below the system root) and ones in the home folder.
constexpr const char* protectedTrashFolders[] = {
    "/",    "/System", "/Applications", "/Library", "/Users", "/private", "/usr",  "/bin",  "/sbin",
    "/etc", "/var",    "/home",         "/root",    "/boot",  "/dev",     "/proc", "/sys",  "/run",
    "/lib", "/lib32",  "/lib64",        "/libx32",  "/opt",   "/srv",     "/mnt",  "/media"};
// Each entry is appended to a home form, so "" stands for the home folder itself.
constexpr const char* protectedHomeFolders[] = {"", "/Library", "/Desktop", "/Documents", "/Downloads"};

// Nothing below these goes to the Trash (the folders themselves are in the list above): the
// system's virtual trees and the operating system's own, except what the machine's owner
// installed in "/usr/local".
constexpr const char* protectedTrashTrees[] = {"/System", "/proc", "/sys",   "/dev",   "/usr",    "/bin",
                                               "/sbin",   "/lib",  "/lib32", "/lib64", "/libx32", "/boot"};
constexpr const char* ownerInstalledTree = "/usr/local";

// A fixed system path as it is looked up: the injectable root prefix before it.
std::string systemForm(const std::string& absolute)
{
    // The root has its own case so that its fixture form is the bare prefix: with "/fx" set, "/"
    // becomes "/fx".
    if (absolute == "/")
        return paths::systemRoot().empty() ? std::string("/") : paths::systemRoot();
    return paths::system(absolute);
}

// The deny-list checks the real system folders always, and their fixture forms as well
// when a root prefix is set: a deny-list never gets shorter.
std::vector<std::string> bothForms(const std::string& absolute)
{
    std::vector<std::string> out{absolute};
    std::string prefixed = systemForm(absolute);
    // Without a root prefix both forms are the same and the list keeps a single entry.
    if (prefixed != absolute)
        out.push_back(prefixed);
    return out;
}

}  // namespace

// The home is stored as given even when it is refused below. In that case m_homes stays empty, so
// no home-based root, large-file place or credential path can match, while the system roots still
// apply.
RemovalRules::RemovalRules(std::string home) : m_home(std::move(home))
{
    // A missing or root home must not turn "/.cache" or "/Downloads" into allowed places.
    if (!m_home.empty() && m_home[0] == '/' && m_home != "/") {
        m_homes.push_back(m_home);
        // A home that resolves to "/" is left out for the same reason as a home given as "/".
        if (auto real = paths::resolved(m_home); real && *real != m_home && *real != "/")
            m_homes.push_back(*real);
    }
    // The position in this array is the root's index, shared by both home forms. Adding or
    // removing an entry shifts the indexes of the entries after it and of the system roots.
    static const char* const homeRoots[] = {
        "/Library/Caches",
        "/Library/Logs",
        "/Library/Saved Application State",
        "/Library/HTTPStorages",
        "/Library/WebKit",
        "/Library/Containers",
        "/Library/Group Containers",
        "/Library/Application Support",
        "/Library/Preferences",
        "/Library/LaunchAgents",
        "/Library/Mail Downloads",
        "/Library/Developer/Xcode/DerivedData",
        "/Library/Developer/Xcode/Archives",
        "/Library/Developer/CoreSimulator/Caches",
        "/.Trash",
        "/.npm",
        "/.cache",
        "/Library/Containers/com.docker.docker",
        // The desktop's home Trash (freedesktop): its entries and their info files only.
        "/.local/share/Trash/files",
        "/.local/share/Trash/info",
        // Folders the scanner offers whole outside the folders above: each is a root of its
        // own, so what lies beside or above it (a tool's settings, keys or models) never is.
        "/.ollama/logs",
        "/.ollama/history",
        "/.lmstudio/server-logs",
        "/.lmstudio/conversations",
        "/Library/pnpm/store",
        "/.docker/cli-plugins/.cache",
        "/.docker/buildx/cache",
    };
    static const char* const systemRoots[] = {
        "/Library/Caches", "/Library/Logs", "/private/var/log", "/private/var/tmp", "/var/log", "/var/tmp", "/tmp",
    };
    const size_t homeCount = std::size(homeRoots);
    for (const auto& h : m_homes)
        for (size_t k = 0; k < homeCount; ++k) {
            // Both vectors grow together, one index for each root. "/Library/Logs" gets index 1
            // under the home as given and again under its resolved form, so rootIndexOf treats the
            // two as one root.
            m_allowedRoots.push_back(h + homeRoots[k]);
            m_rootIndex.push_back(k);
        }
    for (size_t k = 0; k < std::size(systemRoots); ++k) {
        m_allowedRoots.push_back(systemForm(systemRoots[k]));
        // System indexes follow the 27 home ones even when no home was accepted: "/tmp", at
        // position 6, is 27 + 6 = 33.
        m_rootIndex.push_back(homeCount + k);
    }
}

bool RemovalRules::allowsDeletion(const std::string& path, const std::string& resolvedPath, DeletionScope scope) const
{
    // Starts as refused, so a scope value without a case below permits nothing.
    bool inPlace = false;
    switch (scope) {
    case DeletionScope::junk:
        inPlace = isSafeToDelete(resolvedPath);
        break;
    case DeletionScope::largeFile:
        inPlace = isExplicitSingleFileDeletable(resolvedPath);
        break;
    case DeletionScope::junkOrEscalation:
        inPlace = isSafeToDelete(resolvedPath) || isSafeUninstallEscalationPath(resolvedPath);
        break;
    case DeletionScope::anyKind:
        inPlace = isSafeToDelete(resolvedPath) || isSafeUninstallEscalationPath(resolvedPath) ||
                  isExplicitSingleFileDeletable(resolvedPath);
        break;
    }
    if (!inPlace)
        return false;
    // Only a path that resolves to a root itself needs the second test; one strictly below a root
    // has no index and passes. If "/home/u/x" is a link to "/tmp", the resolved path has index 33
    // but the given one has none, so the deletion is refused.
    const auto root = rootIndexOf(resolvedPath);
    return !root || rootIndexOf(path) == root;
}

bool RemovalRules::isOtherUsersTemporaryEntry(const std::string& resolvedPath, uid_t uid,
                                              const OwnerLookup& ownerOf) const
{
    const std::string s = paths::standardize(resolvedPath);
    const auto folder = stickyTemporaryFolderOf(s);
    // Outside the temporary folders the answer is false whoever owns the entry. Inside them, an
    // owner that cannot be read counts as another user's, because isOwnedThroughout then returns
    // false.
    return folder && !isOwnedThroughout(s, *folder, uid, ownerOf);
}

std::optional<uid_t> RemovalRules::ownerOnDisk(const std::string& path)
{
    struct stat st;
    // A failed lstat gives no owner rather than a guess, and isOwnedThroughout takes that as not
    // owned.
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

bool RemovalRules::isSafeToDelete(const std::string& resolvedPath) const
{
    const std::string s = paths::standardize(resolvedPath);
    // A path equal to a root passes here; whether the root itself may go is settled afterwards in
    // allowsDeletion.
    for (const auto& root : m_allowedRoots)
        if (paths::isInsideOrEqual(s, root))
            return true;
    return false;
}

bool RemovalRules::isExplicitSingleFileDeletable(const std::string& resolvedPath) const
{
    const std::string s = paths::standardize(resolvedPath);
    for (const char* folder : {"/Downloads/", "/Documents/", "/Desktop/"})
        for (const auto& h : m_homes)
            if (startsWith(s, h + folder) && s.size() > h.size() + std::char_traits<char>::length(folder))
                return true;
    return false;
}

bool RemovalRules::isSafeUninstallEscalationPath(const std::string& path) const
{
    const std::string s = paths::standardize(path);
    if (isAppBundlePath(s, systemForm("/Applications")))
        return true;
    for (const auto& h : m_homes)
        if (isAppBundlePath(s, h + "/Applications"))
            return true;
    // Receipts are looked for under both spellings of "/var", since the resolved path has the
    // "/private" form only where "/var" is a link to it.
    return isReceiptPath(s, systemForm("/private/var/db/receipts")) || isReceiptPath(s, systemForm("/var/db/receipts")) ||
           isPlistUnder(s, systemForm("/Library/LaunchDaemons")) || isPlistUnder(s, systemForm("/Library/LaunchAgents"));
}

bool RemovalRules::isProtectedFromTrashing(const std::string& resolvedPath) const
{
    const std::string s = paths::standardize(resolvedPath);
    // Nothing below these, in the real system and below the system root.
    for (const auto& root : bothForms("/")) {
        // The real root becomes an empty prefix so that the joined forms read "/usr" and not
        // "//usr".
        const std::string prefix = root == "/" ? std::string() : root;
        // Must come before the tree loop, as "/usr/local" lies below "/usr". It skips only the
        // tree test for this root form; the exact folder lists further down are still checked.
        if (paths::isInsideOrEqual(s, prefix + ownerInstalledTree))
            continue;
        for (const char* tree : protectedTrashTrees)
            if (startsWith(s, prefix + tree + "/"))
                return true;
    }
    // These exact folders may not; what lies below them may.
    for (const char* folder : protectedTrashFolders)
        for (const auto& form : bothForms(folder))
            if (s == form)
                return true;
    for (const auto& h : m_homes)
        for (const char* sub : protectedHomeFolders)
            if (s == h + sub)
                return true;
    return false;
}

std::optional<size_t> RemovalRules::rootIndexOf(const std::string& path) const
{
    const std::string s = paths::standardize(path);
    for (size_t k = 0; k < m_allowedRoots.size(); ++k)
        if (m_allowedRoots[k] == s)
            return m_rootIndex[k];
    return std::nullopt;
}

std::optional<std::string> RemovalRules::stickyTemporaryFolderOf(const std::string& path) const
{
    for (const char* folder : {"/tmp", "/var/tmp", "/private/tmp", "/private/var/tmp"}) {
        std::string form = systemForm(folder);
        // The form returned carries the root prefix, because isOwnedThroughout cuts the path by
        // that folder's length.
        if (paths::isInsideOrEqual(path, form))
            return form;
    }
    return std::nullopt;
}

bool RemovalRules::isInside(const std::string& path, const std::string& root)
{
    // Only the root is standardised here, so callers pass a path that already is.
    return paths::isInsideOrEqual(path, paths::standardize(root));
}

bool RemovalRules::isAppBundlePath(const std::string& path, const std::string& root)
{
    if (!isInside(path, root))
        return false;
    const std::string standardRoot = paths::standardize(root);
    if (path == standardRoot)
        return false;
    // Skips the root and the slash after it: 14 characters for "/Applications", but just 1 for
    // "/", which already ends in its slash.
    const size_t skip = endsWith(standardRoot, "/") ? standardRoot.size() : standardRoot.size() + 1;
    if (path.size() <= skip)
        return false;
    // Any component below the root may be the bundle, so "/Applications/Tools/Foo.app" and
    // "/Applications/Foo.app/Contents/x" both pass. Components of the root are not looked at.
    for (auto piece : paths::components(std::string_view(path).substr(skip)))
        if (piece != "/" && endsWith(lowered(std::string(piece)), ".app"))
            return true;
    return false;
}

bool RemovalRules::isReceiptPath(const std::string& path, const std::string& root)
{
    // Comparing the parent for equality, rather than testing for inside, keeps files in deeper
    // folders out.
    if (paths::standardize(paths::parent(path)) != paths::standardize(root))
        return false;
    const std::string ext = lowered(paths::extension(path));
    return ext == "plist" || ext == "bom";
}

bool RemovalRules::isPlistUnder(const std::string& path, const std::string& root)
{
    return paths::standardize(paths::parent(path)) == paths::standardize(root) &&
           lowered(paths::extension(path)) == "plist";
}

bool RemovalRules::isPermissionRefusal(const std::error_code& error)
{
    // Error numbers have a meaning only within their category: a code from another one could share
    // the number of EACCES without being a refusal of permission.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return false;
    return error.value() == EACCES || error.value() == EPERM;
}

bool RemovalRules::isOwnedThroughout(const std::string& path, const std::string& folder, uid_t uid,
                                     const std::function<std::optional<uid_t>(const std::string&)>& ownerOf)
{
    if (!paths::isInsideOrEqual(path, folder))
        return false;
    // The path is known to be inside the folder by now, so a length no greater means it is the
    // folder itself.
    if (path.size() <= folder.size()) {
        auto owner = ownerOf(folder);
        return owner && *owner == uid;
    }
    // The folder itself is not asked about when the path lies below it, since a shared temporary
    // folder usually belongs to root. For "/tmp/a/b" the lookups are "/tmp/a", then "/tmp/a/b".
    std::string current = folder;
    for (auto piece : paths::components(std::string_view(path).substr(folder.size()))) {
        // The cut-off rest begins with a slash, as in "/a/b", which can come back as a component
        // of its own.
        if (piece == "/")
            continue;
        current = paths::append(current, piece);
        auto owner = ownerOf(current);
        // One foreign or unreadable owner on the way is enough to fail: whoever owns a folder on
        // the way can change what lies in it.
        if (!owner || *owner != uid)
            return false;
    }
    return true;
}

const std::vector<std::string>& RemovalRules::credentialSuffixes()
{
    // Built once on first use and kept for the life of the program, so the reference returned
    // stays valid.
    static const std::vector<std::string> suffixes{
        "/.claude", "/.ssh", "/.aws", "/.gnupg", "/.gpg", "/.kube", "/.docker", "/.config",
        "/.git", "/.gitconfig", "/.git-credentials", "/.netrc", "/.npmrc", "/.yarnrc", "/.pnpmrc",
        "/.pip", "/.pypirc", "/.rbenv", "/.pyenv", "/.nvm", "/.cargo", "/.rustup", "/.gem",
        "/.local", "/.password-store", "/.mozilla", "/.wine", "/.vscode", "/.vim", "/.viminfo",
        "/.zshrc", "/.zsh_history", "/.bash_history", "/.bashrc", "/.bash_profile", "/.profile"
    };
    return suffixes;
}

// Takes the path as it is, neither standardised nor resolved; callers do that. allowsDeletion does
// not consult this list, and some allowed roots lie below its entries, such as
// "/.docker/buildx/cache" below "/.docker".
bool RemovalRules::isCredentialPath(std::string_view path) const
{
    for (const auto& h : m_homes)
        for (const auto& suffix : credentialSuffixes())
            if (paths::isInsideOrEqual(path, h + suffix))
                return true;
    return false;
}

bool RemovalRules::isCredentialSelection(const std::string& path) const
{
    if (isCredentialPath(path) || isCredentialPath(paths::standardize(path)))
        return true;
    // A link to a credential folder is refused like the folder itself.
    const auto resolved = resolvedPath(path);
    // A link loop has no resolved form and adds no match here.
    return resolved && isCredentialPath(*resolved);
}

std::vector<EntryIdentity> RemovalRules::protectedFolderIdentities() const
{
    std::vector<std::string> folders;
    for (const char* folder : protectedTrashFolders)
        for (const auto& form : bothForms(folder))
            folders.push_back(form);
    for (const auto& h : m_homes)
        for (const char* sub : protectedHomeFolders)
            folders.push_back(h + sub);
    std::vector<EntryIdentity> identities;
    for (const auto& folder : folders) {
        // Both the folder a name leads to and a link standing at that name.
        struct stat st;
        // For a real folder both calls give the same identity, and the duplicate does no harm as
        // the list is only searched. Where "/bin" is a link to "/usr/bin", the two differ and both
        // are kept. A folder that does not exist adds nothing.
        for (const bool follow : {true, false})
            if ((follow ? ::stat(folder.c_str(), &st) : ::lstat(folder.c_str(), &st)) == 0)
                identities.push_back(EntryIdentity::of(st));
    }
    return identities;
}

bool RemovalRules::isProtectedIdentity(const struct stat& entry, const std::optional<struct stat>& target,
                                       const std::vector<EntryIdentity>& earlier) const
{
    const auto matches = [&](const EntryIdentity& identity) {
        return identity.matches(entry) || (target && identity.matches(*target));
    };
    // Read from disk on each call, so the earlier identities can only add to what is protected
    // now, never replace it.
    const auto now = protectedFolderIdentities();
    return std::any_of(now.begin(), now.end(), matches) || std::any_of(earlier.begin(), earlier.end(), matches);
}

std::optional<RemovalRules::JudgedPlace>
RemovalRules::judgeTrashMove(const TrashMoveRequest& request, std::error_code& error, const Resolver& resolver) const
{
    error.clear();
    // A resolver passed in always yields a string, so only the default one can report too many
    // links.
    const auto resolve = [&resolver](const std::string& path) -> std::optional<std::string> {
        return resolver ? std::optional<std::string>(resolver(path)) : resolvedPath(path);
    };
    const std::string standardized = paths::standardize(request.path);
    // Tested before the name checks so that the root is reported as protected and not as an
    // invalid argument.
    if (standardized == "/") {
        error = makeRemovalError(RemovalError::protectedPlace);
        return std::nullopt;
    }
    const std::string name = paths::lastComponent(standardized);
    // System calls stop at a null character and would look at a shorter path than the one judged.
    // The test reads the request itself, before any standardising.
    if (request.path.find('\0') != std::string::npos || standardized.empty() || standardized[0] != '/' || name == "." ||
        name == "..") {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    // The one resolution of the way to the entry; the folder it gives is held from here on.
    const auto folder = resolve(paths::parent(standardized));
    if (!folder) {
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return std::nullopt;
    }
    // The entry's own name is put back unresolved, so a link is judged and moved as a link.
    const std::string place = paths::append(*folder, name);
    std::error_code holdError;
    auto held = HeldFolder::holdEntry(place, holdError);
    if (!held) {
        if (holdError == std::errc::no_such_file_or_directory)
            return JudgedPlace{place, std::nullopt, nullptr};
        // A link where the resolution saw a folder: the way changed under the judgement.
        const bool changed = holdError == std::errc::too_many_symbolic_link_levels ||
                             holdError == std::errc::not_a_directory ||
                             holdError == makeRemovalError(RemovalError::changedSinceChecked);
        // Other failures, such as a refusal of permission, are passed on unchanged so that the
        // caller can tell them apart.
        error = changed ? makeRemovalError(RemovalError::resolutionChanged) : holdError;
        return std::nullopt;
    }
    if (!held->entry())
        return JudgedPlace{place, std::nullopt, nullptr};
    // Copied, because the held folder is moved into the result at the end.
    const struct stat entry = *held->entry();

    // Where a link leads counts too: a link to a protected folder is refused, though only
    // the link would move.
    std::string target = place;
    // Stays empty for an entry that is no link and for a link that leads nowhere; the latter is
    // still judged by its target path.
    std::optional<struct stat> targetStat;
    if (S_ISLNK(entry.st_mode)) {
        const auto leads = resolve(place);
        if (!leads) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return std::nullopt;
        }
        target = *leads;
        struct stat st;
        // Looks through the held descriptor, not the path, and with flags 0 it follows the link to
        // what it leads to.
        if (::fstatat(held->descriptor(), held->name().c_str(), &st, 0) == 0)
            targetStat = st;
    }
    // The path test covers protected trees and places that do not exist; the identity test catches
    // a protected folder reached under another name, such as a bind mount.
    if (isProtectedFromTrashing(place) || isProtectedFromTrashing(target) ||
        isProtectedIdentity(entry, targetStat, request.protectedEarlier)) {
        error = makeRemovalError(RemovalError::protectedPlace);
        return std::nullopt;
    }
    if ((request.refuseCredentialPaths && (isCredentialPath(place) || isCredentialPath(target))) ||
        (request.carriesListedIdentity && (!request.listed || !request.listed->matches(entry)))) {
        error = makeRemovalError(RemovalError::changedSinceChecked);
        return std::nullopt;
    }
    // Resolved again: a way that leads elsewhere now is refused, though the folder held
    // would still be the one judged.
    const auto folderAgain = resolve(paths::parent(standardized));
    const auto targetAgain = S_ISLNK(entry.st_mode) ? resolve(place) : std::optional<std::string>(place);
    // A resolution that fails this time gives no value, which differs from the first result and is
    // refused as well. For an entry that is no link both targets are simply the place.
    if (folderAgain != folder || targetAgain != target) {
        error = makeRemovalError(RemovalError::resolutionChanged);
        return std::nullopt;
    }
    // The shared pointer keeps the folder held for as long as a copy of the result lives, so the
    // move can act in the very folder judged here.
    return JudgedPlace{place, EntryIdentity::of(entry), std::make_shared<const HeldFolder>(std::move(*held))};
}

bool RemovalRules::isUninstallEscalationTarget(const std::string& path) const
{
    const auto resolved = resolvedPath(path);
    // In a link loop the path is judged as given.
    return isSafeUninstallEscalationPath(resolved ? *resolved : path);
}

std::optional<std::string> RemovalRules::resolvedPath(std::string_view input)
{
    const std::string standardized = paths::standardize(input);
    // A relative or empty path is handed back without a look at the disk.
    if (standardized.empty() || standardized[0] != '/')
        return standardized;
    // Components still to be walked, in order. Link targets are put at its front, so links inside
    // targets are resolved by the same loop.
    std::deque<std::string> pending;
    for (auto c : paths::components(standardized))
        if (c != "/")
            pending.emplace_back(c);
    std::string current;   // resolved so far; "" stands for "/"
    bool missing = false;  // once a component does not exist, the rest is kept as written
    int hops = 0;
    while (!pending.empty()) {
        std::string name = std::move(pending.front());
        pending.pop_front();
        if (name.empty() || name == ".")
            continue;
        // Applied to the part already resolved, so ".." in a link target means the parent of the
        // real folder. At the root it stays at the root.
        if (name == "..") {
            auto slash = current.rfind('/');
            current = slash == std::string::npos ? std::string() : current.substr(0, slash);
            continue;
        }
        std::string next = current + "/" + name;
        struct stat st;
        // Any lstat failure counts as missing, not just absence. From then on the disk is not
        // asked again, and the remaining names are appended as written.
        if (missing || ::lstat(next.c_str(), &st) != 0) {
            missing = true;
            current = std::move(next);
            continue;
        }
        if (!S_ISLNK(st.st_mode)) {
            current = std::move(next);
            continue;
        }
        if (++hops > maximumLinkHops)
            return std::nullopt;
        char buffer[PATH_MAX];
        ssize_t length = ::readlink(next.c_str(), buffer, sizeof buffer);
        // A link that cannot be read stays in the result under its own name, and the walk goes on
        // below it.
        if (length <= 0) {
            current = std::move(next);
            continue;
        }
        // readlink writes no terminating null character, so the length it returns sets the end of
        // the text.
        const std::string target(buffer, size_t(length));
        std::deque<std::string> expanded;
        for (auto c : paths::components(target))
            if (c != "/")
                expanded.emplace_back(c);
        // With "/a/l/x" and l leading to "../b", the queue becomes "..", "b", "x" while current is
        // "/a"; the walk then gives "", "/b" and "/b/x".
        pending.insert(pending.begin(), expanded.begin(), expanded.end());
        // An absolute target starts again from the root; a relative one goes on from the folder
        // that holds the link, which current still names.
        if (target[0] == '/')
            current.clear();
    }
    return current.empty() ? std::string("/") : current;
}

}  // namespace tidvex
