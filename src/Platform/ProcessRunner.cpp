/*
 * Runs a child process to its end, or to a deadline, and collects its exit code and output. run()
 * creates the pipes, spawns the child, then serves all its streams from one poll loop so that
 * neither side can block the other, and finally reaps it. The loop and the wait for exit share a
 * single deadline. The process-wide runner is held behind a replaceable pointer, and the file also
 * supplies the environment and UTF-8 helpers.
 */
#include "Platform/ProcessRunner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>


extern char** environ;

namespace tidvex {
namespace {

ProcessRunner*& sharedPointer()
{
    static ProcessRunner defaultRunner;
    static ProcessRunner* current = &defaultRunner;
    return current;
}

void closeIfOpen(int& fd)
{
    // Setting the descriptor to -1 makes a second call harmless; closing the same number twice
    // could close a descriptor opened elsewhere in between.
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// A child that exits without reading its input must not kill us with SIGPIPE: the signal
// is blocked on this thread for the write and a pending one is consumed, so the write
// just fails with EPIPE.
ssize_t writeWithoutSigpipe(int fd, const char* data, size_t size)
{
    sigset_t pipeSet, previous;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was pending before the write is not ours to consume, so it is noted here and
    // left in place.
    const bool alreadyPending = sigismember(&pending, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &previous);
    ssize_t wrote = ::write(fd, data, size);
    const int savedErrno = errno;
    if (wrote < 0 && savedErrno == EPIPE && !alreadyPending) {
        const struct timespec zero {0, 0};
        // The zero timeout takes the pending signal without waiting; only an interruption repeats
        // the call.
        while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // The caller reads errno to tell a full pipe from a broken one, so the calls after the write
    // must not change it.
    errno = savedErrno;
    return wrote;
}

}  // namespace

ProcessRunner& ProcessRunner::shared() { return *sharedPointer(); }

ProcessRunner* ProcessRunner::setSharedForTesting(ProcessRunner* runner)
{
    ProcessRunner* previous = sharedPointer();
    // Null leaves the current runner in place, so the shared pointer is never null. Tests restore
    // by passing back the pointer returned here.
    sharedPointer() = runner ? runner : previous;
    return previous;
}

std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        env.emplace_back(*e);
    return env;
}

// Decodes each sequence and checks the resulting code point. For E2 82 AC the lead byte gives 2,
// the next byte makes it 0x82 and the last 0x20AC, which is in the range for three bytes.
bool isValidUtf8(const std::string& text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Refuses overlong forms, such as C0 80 for 0, then values past the Unicode range and
        // surrogates, such as ED A0 80 for 0xD800.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

ProcessResult ProcessRunner::run(const std::string& executable, const std::vector<std::string>& arguments,
                                 const ProcessOptions& options)
{
    ProcessResult result;
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1}, inPipe[2] = {-1, -1};
    // Used for every failure before the child runs. It closes whichever pipe ends are open and
    // returns the result with started still false.
    auto fail = [&](int err) {
        result.startError = std::strerror(err);
        for (int* fd : {&outPipe[0], &outPipe[1], &errPipe[0], &errPipe[1], &inPipe[0], &inPipe[1]})
            closeIfOpen(*fd);
        return result;
    };
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 below
    // stay open there. A child holding its own input's write end would never see end of file.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        return fail(errno);
    if (options.standardInput && ::pipe2(inPipe, O_CLOEXEC) != 0)
        return fail(errno);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.standardInput)
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    if (options.workingDirectory)
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory->c_str());

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child gets default signal handling and its own process group, so a kill at the
    // deadline also reaches what it started.
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attr, &all);
    sigset_t none;
    sigemptyset(&none);
    // Without the empty mask the child would inherit the signals blocked on the calling thread.
    posix_spawnattr_setsigmask(&attr, &none);
    // Group 0 means a new group whose id is the child's pid, which is what the kill of -pid relies
    // on.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<std::string> argStorage;
    // All strings are stored before any pointer is taken, since a growing vector moves its strings
    // and would leave argv dangling.
    argStorage.push_back(executable);
    argStorage.insert(argStorage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : argStorage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStorage = options.environment ? *options.environment : std::vector<std::string>{};
    std::vector<char*> envp;
    // An environment that is set but empty gives the child no variables at all; only an unset one
    // inherits.
    if (options.environment) {
        for (auto& e : envStorage)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }

    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, and it does not search PATH.
    int rc = ::posix_spawn(&pid, executable.c_str(), &actions, &attr, argv.data(),
                           options.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must drop its copies of the child's ends: with a write end still open here, the
    // output pipes would never report end of file and the loop would run until the deadline.
    closeIfOpen(outPipe[1]);
    closeIfOpen(errPipe[1]);
    closeIfOpen(inPipe[0]);
    if (rc != 0)
        return fail(rc);
    result.started = true;

    size_t inputOffset = 0;
    // There is nothing to write, so closing at once is what gives the child its end of file.
    if (options.standardInput && options.standardInput->empty())
        closeIfOpen(inPipe[1]);
    // A blocking write of a large input could hang while the child is itself blocked on a full
    // output pipe that nobody reads.
    if (inPipe[1] >= 0)
        ::fcntl(inPipe[1], F_SETFL, O_NONBLOCK);

    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    char buf[65536];
    // Ends when both outputs reach end of file, not when the child exits. A process the child left
    // behind with the pipes open therefore keeps the loop going until the deadline.
    while (outPipe[0] >= 0 || errPipe[0] >= 0) {
        auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0) {
            result.timedOut = true;
            break;
        }
        pollfd fds[3];
        int n = 0;
        int outIndex = -1, errIndex = -1, inIndex = -1;
        if (outPipe[0] >= 0) {
            outIndex = n;
            fds[n++] = {outPipe[0], POLLIN, 0};
        }
        if (errPipe[0] >= 0) {
            errIndex = n;
            fds[n++] = {errPipe[0], POLLIN, 0};
        }
        if (inPipe[1] >= 0) {
            inIndex = n;
            fds[n++] = {inPipe[1], POLLOUT, 0};
        }
        // The wait is capped at a second, which also fits the int. When nothing is ready all
        // revents are 0 and the steps below do nothing.
        int ready = ::poll(fds, n, int(std::min<long long>(remaining.count(), 1000)));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        auto drain = [&](int index, int& fd, std::string& into, size_t cap) {
            if (index < 0 || !(fds[index].revents & (POLLIN | POLLHUP | POLLERR)))
                return;
            // One read per wakeup. After a hangup the remaining data still comes first, and the
            // pipe is closed only once read returns 0 or a real error.
            ssize_t got = ::read(fd, buf, sizeof buf);
            if (got > 0) {
                // Past the cap the output is still read (so the child never blocks) but dropped.
                if (into.size() < cap)
                    into.append(buf, std::min(size_t(got), cap - into.size()));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                closeIfOpen(fd);
            }
        };
        drain(outIndex, outPipe[0], result.standardOutput, SIZE_MAX);
        drain(errIndex, errPipe[0], result.standardError, 65536);
        if (inIndex >= 0 && (fds[inIndex].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const std::string& input = *options.standardInput;
            ssize_t wrote = writeWithoutSigpipe(inPipe[1], input.data() + inputOffset, input.size() - inputOffset);
            if (wrote > 0)
                inputOffset += size_t(wrote);
            // A full pipe or an interruption keeps the rest for the next round. Any other error,
            // such as EPIPE, gives up the input but goes on collecting output.
            if (wrote < 0 && errno != EAGAIN && errno != EINTR)
                closeIfOpen(inPipe[1]);
            else if (inputOffset >= input.size())
                closeIfOpen(inPipe[1]);
        }
    }
    closeIfOpen(inPipe[1]);

    int status = 0;
    // The child has not been reaped yet, so its pid still belongs to it and the kill cannot hit a
    // stranger.
    if (result.timedOut) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else {
        // Output is closed; give the child until the deadline to exit.
        for (;;) {
            // Polling without blocking, about every 2 ms, is what lets the deadline apply to a
            // child that closed its output but keeps running.
            pid_t w = ::waitpid(pid, &status, WNOHANG);
            if (w == pid)
                break;
            if (w < 0 && errno != EINTR)
                break;
            if (std::chrono::steady_clock::now() >= deadline) {
                result.timedOut = true;
                ::kill(-pid, SIGKILL);
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            ::usleep(2000);
        }
    }
    closeIfOpen(outPipe[0]);
    closeIfOpen(errPipe[0]);
    if (!result.timedOut && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}

}  // namespace tidvex
