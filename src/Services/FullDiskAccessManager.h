#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tidvex {

class FileOperations;
class ProcessRunner;

// The one authority on whether the program has Full Disk Access, answered anew on every
// call by trying to read files only such a process may read, plus the few system actions
// that belong with the grant. Linux has no such privacy control: there access counts as
// granted (a refused removal then goes to the administrator pass), while the probe logic
// itself stays generic and runs whenever an environment with a privacy control is given.
// Callable from any thread; holds no state beyond its environment.
class FullDiskAccessManager {
public:
    // The probe and registration paths, each list in the order it is tried.
    struct Candidates {
        std::vector<std::string> access;        // hasFullDiskAccess
        std::vector<std::string> freshProcess;  // hasFullDiskAccessInFreshProcess
        std::vector<std::string> registration;  // triggerRegistration
    };

    struct Environment {
        bool privacyControl = false;  // false on Linux: access counts as granted
        // The candidates for a home folder; empty means standardCandidates.
        std::function<Candidates(const std::string& home)> candidates;
        FileOperations* fileOperations = nullptr;  // null: the real file system
        ProcessRunner* processRunner = nullptr;    // null: the shared runner
        // Where the registration probe runs; empty means the global thread pool.
        std::function<void(std::function<void()>)> runInBackground;
        // Relaunch: starts the program (argument list, not waited for) / ends this process.
        std::function<bool(const std::string& program)> startDetached;
        std::function<void()> terminate;
        // Shows the program in the file manager.
        std::function<void(const std::string& path)> reveal;
        std::string programPath;                    // empty: this process's executable
        std::optional<std::string> bundleIdentifier;  // none: "com.vorlune.tidvex"
    };

    static Candidates standardCandidates(const std::string& home);

    FullDiskAccessManager();
    explicit FullDiskAccessManager(Environment environment);

    static FullDiskAccessManager& shared();
    // Installs a manager for tests (nullptr keeps the current one); returns the previous one.
    static FullDiskAccessManager* setSharedForTesting(FullDiskAccessManager* manager);

    bool hasFullDiskAccess() const;
    // Returns at once; in the background, unless access is already there, reads the
    // registration paths so the system lists the program. Every answer is ignored.
    void triggerRegistration() const;
    // Blocks: whether a process started now could read a protected file.
    bool hasFullDiskAccessInFreshProcess() const;
    // Starts a new instance of the program and asks this one to quit, whether or not the
    // start worked.
    void relaunchApp() const;
    void revealAppInFinder() const;
    // Blocks: resets the program's entry in the privacy database; true on exit status 0.
    bool resetFullDiskAccess() const;

private:
    bool canActuallyRead(const std::string& path) const;
    Candidates candidates() const;
    FileOperations& files() const;
    std::string programPath() const;

    Environment m_environment;
};

}  // namespace tidvex
