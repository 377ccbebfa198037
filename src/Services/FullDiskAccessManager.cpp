/*
 * Proves access by reading, not by asking the system: a probe walks a list of protected paths and
 * stops at the first that can be read, either in this process or in a child running head.
 * Registration walks a longer list in the background and drops the results. The remaining methods
 * restart the program, show it in the file manager or reset its privacy entry through tccutil.
 * Paths, file access, process runs and user-visible actions go through the environment first,
 * which falls back to the real system where a field is unset.
 */
#include "Services/FullDiskAccessManager.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QRunnable>
#include <QThreadPool>
#include <climits>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Platform/FileOperations.h"
#include "Platform/FileViewer.h"
#include "Platform/PathText.h"
#include "Platform/ProcessRunner.h"

namespace tidvex {
namespace {

const char* const defaultBundleIdentifier = "com.vorlune.tidvex";

FullDiskAccessManager*& sharedPointer()
{
    // Created on the first call and not deleted here, so it outlives any static destructor that
    // still asks for it. Returning the second pointer by reference lets setSharedForTesting
    // replace what shared() answers.
    static FullDiskAccessManager* defaultManager = new FullDiskAccessManager();
    static FullDiskAccessManager* current = defaultManager;
    return current;
}

std::string privacyDatabase() { return paths::system("/Library/Application Support/com.apple.TCC/TCC.db"); }

}  // namespace

FullDiskAccessManager::Candidates FullDiskAccessManager::standardCandidates(const std::string& home)
{
    Candidates c;
    // Order matters for access and freshProcess, whose probes stop at the first success.
    // freshProcess leaves out Library/Mail because it is a folder, and head can only read a file's
    // bytes.
    c.access = {privacyDatabase(), paths::append(home, "Library/Safari/CloudTabs.db"), paths::append(home, "Library/Mail")};
    c.freshProcess = {privacyDatabase(), paths::append(home, "Library/Safari/CloudTabs.db")};
    c.registration = {privacyDatabase(),
                      paths::append(home, "Library/Mail"),
                      paths::append(home, "Library/Safari/CloudTabs.db"),
                      paths::append(home, "Library/Safari/Bookmarks.plist"),
                      paths::append(home, "Library/Cookies"),
                      paths::append(home, "Library/HTTPStorages"),
                      paths::append(home, "Library/Application Support/com.apple.TCC")};
    return c;
}

FullDiskAccessManager::FullDiskAccessManager() = default;

FullDiskAccessManager::FullDiskAccessManager(Environment environment) : m_environment(std::move(environment)) {}

FullDiskAccessManager& FullDiskAccessManager::shared() { return *sharedPointer(); }

FullDiskAccessManager* FullDiskAccessManager::setSharedForTesting(FullDiskAccessManager* manager)
{
    FullDiskAccessManager* previous = sharedPointer();
    // Ownership does not move: the replaced manager is not deleted, so a test can pass the
    // returned pointer back in to restore it.
    if (manager)
        sharedPointer() = manager;
    return previous;
}

FileOperations& FullDiskAccessManager::files() const
{
    return m_environment.fileOperations ? *m_environment.fileOperations : FileOperations::standard();
}

FullDiskAccessManager::Candidates FullDiskAccessManager::candidates() const
{
    const std::string home = files().homeDirectory();
    return m_environment.candidates ? m_environment.candidates(home) : standardCandidates(home);
}

std::string FullDiskAccessManager::programPath() const
{
    if (!m_environment.programPath.empty())
        return m_environment.programPath;
    return paths::executablePath();
}

bool FullDiskAccessManager::canActuallyRead(const std::string& path) const
{
    FileOperations& fs = files();
    // A missing path proves nothing about the grant, so it counts as not readable and the caller
    // goes on to its next candidate.
    if (!fs.fileExists(path))
        return false;
    // The results of listDirectory and readFirstByte are taken as errors: one that converts to
    // false means the read worked.
    if (fs.isDirectory(path))
        return !fs.listDirectory(path);
    return !fs.readFirstByte(path);
}

bool FullDiskAccessManager::hasFullDiskAccess() const
{
    if (!m_environment.privacyControl)
        return true;
    // One readable path is enough. If none of them exists, the answer is false, the same as when
    // every read is refused.
    for (const auto& path : candidates().access)
        if (canActuallyRead(path))
            return true;
    return false;
}

void FullDiskAccessManager::triggerRegistration() const
{
    // The job keeps its own copy of the environment: the manager may be gone by then.
    auto job = [manager = FullDiskAccessManager(m_environment)] {
        if (manager.hasFullDiskAccess())
            return;
        // Unlike the access probe, this loop does not stop at a success or a failure, so each
        // registration path is attempted.
        for (const auto& path : manager.candidates().registration)
            manager.canActuallyRead(path);
    };
    // The copied environment still holds plain pointers to the file operations and the runner, so
    // an injected fileOperations must live until the job has finished.
    if (m_environment.runInBackground)
        m_environment.runInBackground(job);
    else
        QThreadPool::globalInstance()->start(job);
}

bool FullDiskAccessManager::hasFullDiskAccessInFreshProcess() const
{
    if (!m_environment.privacyControl)
        return true;
    ProcessRunner& runner = m_environment.processRunner ? *m_environment.processRunner : ProcessRunner::shared();
    // The paths are tried one after another, each with its own limit: if head hangs on both
    // standard paths, the call blocks for about 30 + 30 = 60 seconds before answering false.
    for (const auto& path : candidates().freshProcess) {
        if (!files().fileExists(path))
            continue;
        ProcessOptions options;
        options.timeout = std::chrono::seconds(30);
        const ProcessResult run = runner.run(paths::system("/usr/bin/head"), {"-c", "1", path}, options);
        // All three conditions are needed, since an exit status says nothing about a run that
        // never started or was cut off. If head exits with 1 on the first path, the second is
        // still tried.
        if (run.started && !run.timedOut && run.exitStatus == 0)
            return true;
    }
    return false;
}

void FullDiskAccessManager::relaunchApp() const
{
    // A new instance of the executable, started with an argument list: no shell, so no
    // path needs quoting. Here a start always makes a new instance, so it needs no delay.
    const std::string program = programPath();
    // The start comes before the quit request, while this process is still running. An empty
    // program path skips the built-in start, but an injected startDetached receives it as it is.
    if (m_environment.startDetached)
        m_environment.startDetached(program);
    else if (!program.empty())
        QProcess::startDetached(pathText(program), {});
    if (m_environment.terminate) {
        m_environment.terminate();
    } else if (auto* app = QCoreApplication::instance()) {
        // Queued, so the quit runs from the application's event loop after the current handler has
        // returned, and on the application's thread even when the caller is on another.
        QMetaObject::invokeMethod(app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }
}

void FullDiskAccessManager::revealAppInFinder() const
{
    const std::string program = programPath();
    if (m_environment.reveal) {
        m_environment.reveal(program);
        return;
    }
    FileViewer::revealItems({program});
}

bool FullDiskAccessManager::resetFullDiskAccess() const
{
    // Without a privacy control there is no entry to reset.
    if (!m_environment.privacyControl)
        return false;
    // Only an absent identifier selects the default; one that is set is passed to tccutil
    // unchanged.
    const std::string identifier = m_environment.bundleIdentifier.value_or(defaultBundleIdentifier);
    ProcessRunner& runner = m_environment.processRunner ? *m_environment.processRunner : ProcessRunner::shared();
    ProcessOptions options;
    options.timeout = std::chrono::seconds(60);
    const ProcessResult run =
        runner.run(paths::system("/usr/bin/tccutil"), {"reset", "SystemPolicyAllFiles", identifier}, options);
    return run.started && !run.timedOut && run.exitStatus == 0;
}

}  // namespace tidvex
