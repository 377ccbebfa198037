/*
 * Works out which user the helper acts for, reads that user's list and removes each listed entry
 * that passes every check. run() drives it: determineSetup() settles the user, readList() accepts
 * only a list owned by that user, and removeOne() judges and removes one entry at a time, its
 * outcome becoming one report record. An error before the loop ends the run with status 2, while a
 * refused or failed entry does not stop the ones after it.
 */
#include "Removal/AdminRemoval.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Removal/AdminReport.h"
#include "Removal/HeldFolder.h"
#include "Removal/RemovalRules.h"
#include "Removal/TreeRemover.h"

namespace tidvex {
namespace {

constexpr off_t maxListSize = 64 * 1024 * 1024;

std::optional<uid_t> parseUid(const std::string& text)
{
    // Ten digits are enough for any 32-bit id and cannot overflow the 64-bit sum below.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + unsigned(c - '0');
    }
    // uid_t(-1) is the reserved "no user" value, so with a 32-bit uid_t 4294967294 is the highest
    // id accepted.
    if (value >= uid_t(-1))
        return std::nullopt;
    return uid_t(value);
}

// These words are the first field of each report record, so whoever reads the report depends on
// them.
const char* statusText(AdminRemoval::Status status)
{
    switch (status) {
    case AdminRemoval::Status::removed:
        return "removed";
    case AdminRemoval::Status::missing:
        return "missing";
    case AdminRemoval::Status::refused:
        return "refused";
    case AdminRemoval::Status::failed:
        return "failed";
    }
    return "failed";
}

}  // namespace

std::optional<std::string> AdminRemoval::passwordDatabaseHome(uid_t uid)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when there is no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // getpwuid_r() also returns 0 when the user does not exist, and only `found` staying null
    // tells that apart.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    // Copied, because pw_dir points into the local buffer.
    return std::string(found->pw_dir);
}

std::optional<AdminRemoval::Setup> AdminRemoval::determineSetup(uid_t realUid, uid_t effectiveUid,
                                                                const Environment& environment,
                                                                const HomeLookup& homeOf, std::string& error)
{
    Setup setup;
    const auto pkexecUid = environment("PKEXEC_UID");
    const auto testHome = environment(testHomeVariable);
    const auto testUid = environment(testUidVariable);
    const auto testRoot = environment(testSystemRootVariable);
    // Any one of the three variables counts as an override, so an incomplete set in a plain root
    // run is an error instead of being ignored.
    const bool overrideGiven = testHome || testUid || testRoot;

    if (overrideGiven && realUid == 0 && effectiveUid == 0 && !pkexecUid) {
        // A plain root run (the test suite): the caller names the user and the root prefix.
        if (!testHome || !testUid) {
            error = "both " + std::string(testHomeVariable) + " and " + testUidVariable + " are needed";
            return std::nullopt;
        }
        auto uid = parseUid(*testUid);
        if (!uid || testHome->empty() || (*testHome)[0] != '/') {
            error = "invalid test user";
            return std::nullopt;
        }
        setup.invoker = {*uid, *testHome};
        setup.systemRoot = testRoot.value_or("");
        setup.testOverride = true;
        return setup;
    }
    // The run goes on with the real user; run() prints the note to standard error.
    if (overrideGiven)
        setup.note = "test override ignored";

    uid_t uid = realUid;
    // PKEXEC_UID counts only when the real user is root, so an ordinary user cannot name someone
    // else through the environment. A malformed value is an error and does not fall back to root.
    if (pkexecUid && realUid == 0) {
        auto parsed = parseUid(*pkexecUid);
        if (!parsed) {
            error = "invalid PKEXEC_UID";
            return std::nullopt;
        }
        uid = *parsed;
    }
    auto home = homeOf(uid);
    // The home folder must be an absolute path, since removeOne() builds its removal rules on it.
    if (!home || home->empty() || (*home)[0] != '/') {
        error = "no home folder for user " + std::to_string(uid);
        return std::nullopt;
    }
    setup.invoker = {uid, *home};
    return setup;
}

std::optional<std::vector<AdminListEntry>> AdminRemoval::readList(const std::string& listPath, uid_t owner,
                                                                  std::string& error)
{
    // The path is looked at before it is opened for reading: opening a device as root can
    // have effects of its own, and an O_PATH descriptor opens nothing.
    const int pathFd = ::open(listPath.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (pathFd < 0) {
        error = listPath + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st;
    // The mask 022 covers write access for group and others: mode 0644 passes, 0664 is refused.
    if (::fstat(pathFd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != owner || (st.st_mode & 022) ||
        st.st_size > maxListSize) {
        ::close(pathFd);
        error = listPath + ": not a private list file of the invoking user";
        return std::nullopt;
    }
    // Read the very file that was checked, through its descriptor.
    const std::string procPath = "/proc/self/fd/" + std::to_string(pathFd);
    // O_NOFOLLOW is absent because the /proc entry is itself a link that has to be followed to
    // reach the held file.
    int fd = ::open(procPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat opened;
    // Device and inode together identify a file, so this confirms that the readable descriptor
    // refers to the file checked above.
    const bool same = fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
    ::close(pathFd);
    if (!same) {
        if (fd >= 0)
            ::close(fd);
        error = listPath + ": cannot be read";
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // The message is built before close(), which may change errno.
            error = listPath + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buf, size_t(n));
        // Checked again while reading, because the file can grow after its size was taken.
        if (bytes.size() > size_t(maxListSize)) {
            error = listPath + ": too large";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return AdminList::parse(bytes);
}

// Checks run from the path's form, through the entry's identity, to the allowed places and
// ownership, and the first one that fails decides the outcome. Nothing is removed before all have
// passed.
AdminRemoval::Outcome AdminRemoval::removeOne(const AdminListEntry& listed, const Invoker& invoker)
{
    const std::string& path = listed.path;
    // Starts as refused, so a failed check only has to fill in the reason; other results set the
    // status themselves.
    Outcome outcome{path, Status::refused, {}};
    if (path.empty() || path[0] != '/') {
        outcome.reason = "not an absolute path";
        return outcome;
    }
    // The engine lists resolved paths; anything else (a link on the way, "..", a second
    // "/") was changed after it checked, or never came from it. The folder is held without
    // following any link, and everything below acts on that folder.
    static const std::string notResolved = "the listed path is not its own resolved form";
    std::error_code error;
    auto held = HeldFolder::holdEntry(path, error);
    if (!held) {
        // A missing folder on the way means the entry is gone too, which run() does not count as
        // an error.
        if (error == std::errc::no_such_file_or_directory) {
            outcome.status = Status::missing;
        } else if (error == std::errc::too_many_symbolic_link_levels || error == std::errc::not_a_directory ||
                   error == std::errc::invalid_argument || error.category() == removalErrorCategory()) {
            outcome.reason = notResolved;
        } else {
            outcome.status = Status::failed;
            outcome.reason = error.message();
        }
        return outcome;
    }
    // The held path must equal the listed one character for character, and the entry itself must
    // not be a link.
    if (held->path() != path || (held->entry() && S_ISLNK(held->entry()->st_mode))) {
        outcome.reason = notResolved;
        return outcome;
    }
    if (!held->entry()) {
        outcome.status = Status::missing;
        return outcome;
    }
    // The very entry the engine judged, not whatever was put at its path since.
    if (!listed.identity) {
        outcome.reason = "no identity was listed for it";
        return outcome;
    }
    if (const std::error_code changed = held->confirm(listed.identity)) {
        outcome.reason = changed.message();
        return outcome;
    }
    // The rules are built on the invoking user's home, not on that of root, which the process may
    // run as. Passing any one of the three tests is enough.
    const RemovalRules rules(invoker.home);
    if (!rules.isSafeToDelete(path) && !rules.isSafeUninstallEscalationPath(path) &&
        !rules.isExplicitSingleFileDeletable(path)) {
        outcome.reason = "outside the allowed folders";
        return outcome;
    }
    // In a shared temporary folder only the invoking user's own entries go: the path's own
    // components are checked first, and the removal keeps any other user's entry it meets.
    TreeRemover::Options options;
    // The identity goes along to the removal as well, in addition to the confirm() above.
    options.expected = listed.identity;
    if (auto folder = rules.stickyTemporaryFolderOf(path)) {
        auto ownerOf = [](const std::string& p) -> std::optional<uid_t> {
            struct stat st;
            // lstat() reports the owner of a link itself, not of its target. An owner that cannot
            // be read is passed on as nullopt.
            if (::lstat(p.c_str(), &st) != 0)
                return std::nullopt;
            return st.st_uid;
        };
        if (!RemovalRules::isOwnedThroughout(path, *folder, invoker.uid, ownerOf)) {
            outcome.reason = "belongs to another user";
            return outcome;
        }
        options.onlyOwner = invoker.uid;
    }
    if (const std::error_code removal = TreeRemover::removeEntry(*held, options)) {
        // Entries kept because they belong to someone else count as a refusal; any other removal
        // error is a failure.
        const bool kept = removal == makeRemovalError(RemovalError::foreignEntriesKept);
        outcome.status = kept ? Status::refused : Status::failed;
        outcome.reason = removal.message();
        return outcome;
    }
    outcome.status = Status::removed;
    return outcome;
}

std::string AdminRemoval::reportRecord(const Outcome& outcome)
{
    return AdminReportRecord{statusText(outcome.status), outcome.reason, outcome.path}.encoded();
}

int AdminRemoval::run(const std::vector<std::string>& arguments, uid_t realUid, uid_t effectiveUid,
                      const Environment& environment, std::string& out, std::string& err)
{
    if (arguments.size() != 2 || arguments[0] != "--list") {
        err += "usage: tidvex-admin-helper --list <file>\n";
        return 2;
    }
    std::string error;
    auto setup = determineSetup(realUid, effectiveUid, environment, passwordDatabaseHome, error);
    if (!setup) {
        err += "tidvex-admin-helper: " + error + "\n";
        return 2;
    }
    // An ignored override is only reported and does not affect the exit status.
    if (!setup->note.empty())
        err += "tidvex-admin-helper: " + setup->note + "\n";
    // Set before any entry is judged; it is empty unless the test override supplied a prefix.
    paths::setSystemRoot(setup->systemRoot);

    // The owner asked for is the invoking user, not the effective one, so under pkexec a list
    // owned by root is refused unless root is the invoker.
    auto list = readList(arguments[1], setup->invoker.uid, error);
    if (!list) {
        err += "tidvex-admin-helper: " + error + "\n";
        return 2;
    }
    // Once set to 1 the status stays so, whatever later entries give. An empty list yields 0 and
    // no records.
    int status = 0;
    for (const AdminListEntry& entry : *list) {
        const Outcome outcome = removeOne(entry, setup->invoker);
        out += reportRecord(outcome);
        if (outcome.status == Status::refused || outcome.status == Status::failed)
            status = 1;
    }
    return status;
}

}  // namespace tidvex
