/*
 * Runs real system tools through the process runner and checks what comes back: output, exit
 * status, start errors and timeouts. Several cases are built so that a runner which serves one
 * pipe at a time, or waits without a limit, would hang. The last test covers the UTF-8 check on
 * its own.
 */
#include <QtTest>
#include <chrono>

#include "Platform/ProcessRunner.h"

using namespace tidvex;
using namespace std::chrono_literals;

class TestProcessRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsOutputAndExitStatus()
    {
        ProcessRunner runner;
        auto r = runner.run("/bin/sh", {"-c", "printf 'out'; printf 'err' >&2; exit 3"});
        QVERIFY(r.started);
        QVERIFY(!r.timedOut);
        QCOMPARE(r.exitStatus, 3);
        QCOMPARE(r.standardOutput, std::string("out"));
        QCOMPARE(r.standardError, std::string("err"));
    }

    void argumentsAreNeverParsedByAShell()
    {
        ProcessRunner runner;
        // echo joins its arguments with one space and ends with a newline. The dollar sign,
        // semicolon and backticks come back as typed because no shell sees them.
        auto r = runner.run("/bin/echo", {"$HOME; rm -rf x", "`id`"});
        QCOMPARE(r.standardOutput, std::string("$HOME; rm -rf x `id`\n"));
    }

    void aToolThatNeverAnswersIsKilledAtTheDeadline()
    {
        ProcessRunner runner;
        ProcessOptions options;
        options.timeout = 300ms;
        const auto start = std::chrono::steady_clock::now();
        // The grandchild holds the pipe open too; the whole process group goes.
        auto r = runner.run("/bin/sh", {"-c", "printf partial; sleep 30 & sleep 30"}, options);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        QVERIFY(r.started);
        QVERIFY(r.timedOut);
        // A killed tool has no exit status of its own, so -1 is reported. The same value marks a
        // tool that never started.
        QCOMPARE(r.exitStatus, -1);
        // The bound lies far above the 300 ms deadline and far below the 30 seconds of the sleeps.
        // Killing only the shell would leave the background sleep holding the pipe, and a reader
        // waiting for its end would take the full 30.
        QVERIFY2(elapsed < 5s, "the wait was not bounded");
    }

    void aChattyStandardErrorIsDrained()
    {
        ProcessRunner runner;
        ProcessOptions options;
        // With a deadline, a runner that gets stuck shows up as timedOut instead of hanging the
        // test.
        options.timeout = 20s;
        // 4 MiB on standard error would fill an undrained pipe long before "done".
        auto r = runner.run("/bin/sh", {"-c", "head -c 4194304 /dev/zero >&2; echo done"}, options);
        QVERIFY(!r.timedOut);
        QCOMPARE(r.exitStatus, 0);
        QCOMPARE(r.standardOutput, std::string("done\n"));
        // Standard error is read to its end but only 65,536 of the 4,194,304 bytes are kept.
        // Standard output has no such cut at the size tested below.
        QCOMPARE(r.standardError.size(), size_t(65536));
    }

    void largeOutputIsReadWhole()
    {
        ProcessRunner runner;
        auto r = runner.run("/bin/sh", {"-c", "head -c 3000000 /dev/zero"});
        QCOMPARE(r.exitStatus, 0);
        QCOMPARE(r.standardOutput.size(), size_t(3'000'000));
    }

    void startFailureIsReported_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << "/no/such/tool" << "No such file or directory";
        // The file exists but has no execute bit, which makes the start fail even for root.
        QTest::newRow("not executable") << "/etc/passwd" << "Permission denied";
    }
    void startFailureIsReported()
    {
        QFETCH(QString, executable);
        QFETCH(QString, error);
        ProcessRunner runner;
        auto r = runner.run(executable.toStdString(), {});
        QVERIFY(!r.started);
        QCOMPARE(QString::fromStdString(r.startError), error);
        QCOMPARE(r.exitStatus, -1);
    }

    void inputToAChildThatDoesNotReadIt()
    {
        ProcessRunner runner;
        ProcessOptions options;
        // 1 MiB is more than a Linux pipe holds by default, so the write cannot finish before the
        // child is gone.
        options.standardInput = std::string(1 << 20, 'x');
        // The child exits at once; writing the rest must fail quietly, not raise SIGPIPE.
        auto r = runner.run("/bin/true", {}, options);
        QCOMPARE(r.exitStatus, 0);
        options.standardInput = "line one\nline two\n";
        // cat stops only at the end of its input, so this also shows that the pipe is closed after
        // the last byte.
        r = runner.run("/bin/cat", {}, options);
        QCOMPARE(r.standardOutput, *options.standardInput);
    }

    void environmentReplacesTheParents()
    {
        ProcessRunner runner;
        ProcessOptions options;
        // env prints everything it was given. Had the list been added to the parent's variables,
        // PATH and others would appear too.
        options.environment = std::vector<std::string>{"ONLY=this"};
        auto r = runner.run("/usr/bin/env", {}, options);
        QCOMPARE(r.standardOutput, std::string("ONLY=this\n"));
    }

    void utf8Validation()
    {
        QVERIFY(isValidUtf8("plain /path"));
        QVERIFY(isValidUtf8("caf\xc3\xa9"));
        // E9 announces a three-byte sequence, but the text ends there. This is what é looks like
        // in Latin-1.
        QVERIFY(!isValidUtf8("caf\xe9"));
        QVERIFY(!isValidUtf8("\xc0\xaf"));          // overlong "/"
        QVERIFY(!isValidUtf8("\xed\xa0\x80"));      // surrogate
        QVERIFY(!isValidUtf8("\xe2\x82"));          // cut short
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_processrunner.moc"
