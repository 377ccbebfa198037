/*
 * Moves files made in a throwaway fixture tree with Trash::moveToTrash and reads the result back
 * from disk: the entry under "files", its record under "info" and the place it left. The
 * Trash::Owner passed to a move names a data folder inside the fixture, so the home Trash of these
 * tests lies in the fixture too. moveToTrash returns a std::error_code, so QVERIFY(!...) means the
 * move succeeded, and its last argument receives the path of the entry in the Trash. The tests
 * share no state and can run in any order. The two that need a second file system mount a tmpfs
 * and are skipped where that is refused.
 */
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Removal/Trash.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {


// The fixture's root with its links resolved. Paths are compared as text below, and a record holds
// the item's real place, so a temporary folder reached through a link would otherwise fail the
// comparisons. The result is dereferenced unchecked: the root must exist.
std::string realRoot(const test::Fixture& fx) { return *paths::resolved(fx.root()); }

}  // namespace

class TestTrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The "encoded" column is what the record's Path must end with, while the entry itself keeps
    // the raw name: "my file%.txt" is recorded as "my%20file%25.txt". The columns are byte arrays
    // because a QString could not carry the invalid UTF-8 bytes unchanged.
    void movesIntoTheHomeTrashWithInfo_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << QByteArray("report.txt") << QByteArray("report.txt");
        QTest::newRow("space and percent") << QByteArray("my file%.txt") << QByteArray("my%20file%25.txt");
        QTest::newRow("newline") << QByteArray("two\nlines") << QByteArray("two%0Alines");
        QTest::newRow("invalid utf-8") << QByteArray("bad\xff\xfe") << QByteArray("bad%FF%FE");
        QTest::newRow("leading dash") << QByteArray("-rf") << QByteArray("-rf");
    }

    void movesIntoTheHomeTrashWithInfo()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, encoded);
        test::Fixture fx;
        const std::string root = realRoot(fx);
        const std::string item = fx.write("home/Stuff/" + name.toStdString(), "data");
        const Trash::Owner owner{root + "/home/.local/share", ::getuid()};

        std::string trashedAs;
        QVERIFY(!Trash::moveToTrash(item, owner, &trashedAs));
        QVERIFY(!fx.exists("home/Stuff/" + name.toStdString()));
        const std::string trash = root + "/home/.local/share/Trash";
        QCOMPARE(trashedAs, trash + "/files/" + name.toStdString());
        QCOMPARE(test::readFile(trashedAs), std::string("data"));

        // The record is named after the raw name too; only the Path value inside it is
        // percent-encoded.
        const std::string info = test::readFile(trash + "/info/" + name.toStdString() + ".trashinfo");
        // The folder part of the expected path comes from encodePath itself, so only the last
        // component is checked against a value written by hand. The date is matched by its shape,
        // since it depends on when the test runs, and the anchors leave no room for further lines.
        const QString pattern = "^\\[Trash Info\\]\nPath=" + QRegularExpression::escape(QString::fromLatin1(
                                    QByteArray(Trash::encodePath(root + "/home/Stuff/").c_str()) + encoded)) +
                                "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$";
        QVERIFY2(QRegularExpression(pattern).match(QString::fromLatin1(info.c_str())).hasMatch(), info.c_str());
        struct stat st;
        // The fixture made no Trash here, so the move created this folder, and it must be open to
        // its owner alone. The mask drops the file type bits from the mode.
        QVERIFY(::stat((trash + "/files").c_str(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }

    // Each file holds the name of its source folder, so reading an entry back tells which move put
    // it there. The number goes before the extension and starts at 2, as the first entry keeps the
    // plain name.
    void sameNameGetsANumberedSlot()
    {
        test::Fixture fx;
        const std::string root = realRoot(fx);
        const Trash::Owner owner{root + "/data", ::getuid()};
        std::vector<std::string> got;
        for (const char* folder : {"a", "b", "c"}) {
            std::string item = fx.write(std::string(folder) + "/notes.txt", folder);
            std::string trashedAs;
            QVERIFY(!Trash::moveToTrash(item, owner, &trashedAs));
            got.push_back(paths::lastComponent(trashedAs));
        }
        QCOMPARE(got, (std::vector<std::string>{"notes.txt", "notes.2.txt", "notes.3.txt"}));
        QCOMPARE(test::readFile(root + "/data/Trash/files/notes.2.txt"), std::string("b"));
        QVERIFY(fx.exists("data/Trash/info/notes.3.txt.trashinfo"));
    }

    // A name the Trash already holds ten thousand times still moves, and takes the place of
    // nothing that is there.
    void aNameHeldManyTimesStillMoves()
    {
        test::Fixture fx;
        const std::string root = realRoot(fx);
        const Trash::Owner owner{root + "/data", ::getuid()};
        const std::string info = fx.mkdir("data/Trash/info");
        // Follows the Trash's own numbering: 1 gives "report.pdf", 2 gives "report.2.pdf".
        auto taken = [](int n) { return n == 1 ? std::string("report.pdf") : "report." + std::to_string(n) + ".pdf"; };
        // Only records are made, with nothing under "files": a record alone has to reserve its
        // name. Each holds its own name as text, so that an overwritten one shows up in the last
        // loop.
        for (int n = 1; n <= 10000; ++n)
            std::ofstream(info + "/" + taken(n) + ".trashinfo") << taken(n);

        std::set<std::string> names;
        for (int i = 0; i < 5; ++i) {
            const std::string from = "from" + std::to_string(i);
            const std::string item = fx.write(from + "/report.pdf", from);
            std::string trashedAs;
            QVERIFY(!Trash::moveToTrash(item, owner, &trashedAs));
            QVERIFY(!fx.exists(from + "/report.pdf"));
            const std::string name = paths::lastComponent(trashedAs);
            // Just the start and the extension are fixed here, which leaves open how a free name
            // is picked after so many taken ones.
            QVERIFY2(name.starts_with("report.") && name.ends_with(".pdf"), name.c_str());
            QVERIFY2(names.insert(name).second, name.c_str());
            QCOMPARE(test::readFile(trashedAs), from);
            QVERIFY(test::readFile(info + "/" + name + ".trashinfo").find("\nPath=" + Trash::encodePath(item) + "\n") !=
                    std::string::npos);
        }
        for (int n = 1; n <= 10000; ++n)
            QCOMPARE(test::readFile(info + "/" + taken(n) + ".trashinfo"), taken(n));
        // 10000 records from before plus one for each of the five moves; a stray record from a
        // failed try would raise the count.
        QCOMPARE(paths::entryNames(info).size(), size_t(10005));
    }

    // An info file name holds at most NAME_MAX (255) bytes, ".trashinfo" among them: an
    // entry's name in the Trash is kept to 245 bytes, shortened before its extension.
    void longNamesAreShortenedToTheInfoFileLimit_data()
    {
        // ".trashinfo" takes 10 bytes, hence 255 - 10 = 245. With ".txt" the stem may have 241
        // bytes, so 242 loses one. A second entry also needs ".2", which leaves 245 - 4 - 2 = 239
        // for the stem.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("alreadyTrashed");  // the Trash holds an entry of that name
        QTest::addColumn<QByteArray>("trashedAs");
        const QByteArray ext(".txt");
        QTest::newRow("at the limit") << QByteArray(245, 'n') << false << QByteArray(245, 'n');
        QTest::newRow("one byte past") << QByteArray(246, 'n') << false << QByteArray(245, 'n');
        QTest::newRow("at the limit, extension") << QByteArray(241, 'n') + ext << false << QByteArray(241, 'n') + ext;
        QTest::newRow("one byte past, extension") << QByteArray(242, 'n') + ext << false << QByteArray(241, 'n') + ext;
        QTest::newRow("second of a name at the limit")
            << QByteArray(241, 'n') + ext << true << QByteArray(239, 'n') + ".2" + ext;
    }

    void longNamesAreShortenedToTheInfoFileLimit()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, alreadyTrashed);
        QFETCH(QByteArray, trashedAs);
        test::Fixture fx;
        const std::string root = realRoot(fx);
        const Trash::Owner owner{root + "/data", ::getuid()};
        // Takes the name first, so that the move under test has to number and shorten at once.
        if (alreadyTrashed)
            QVERIFY(!Trash::moveToTrash(fx.write("first/" + name.toStdString(), "first"), owner));

        std::string got;
        const std::error_code error = Trash::moveToTrash(fx.write("item/" + name.toStdString(), "item"), owner, &got);
        QVERIFY2(!error, error.message().c_str());
        QCOMPARE(got, root + "/data/Trash/files/" + trashedAs.toStdString());
        QCOMPARE(test::readFile(got), std::string("item"));
        QVERIFY(fx.exists("data/Trash/info/" + trashedAs.toStdString() + ".trashinfo"));
    }

    void linkMovesAsALinkAndItsTargetStays()
    {
        test::Fixture fx;
        const std::string root = realRoot(fx);
        fx.write("target/keep.txt", "keep");
        fx.symlink("home/link", root + "/target");
        const Trash::Owner owner{root + "/data", ::getuid()};
        // The trailing slash would make a path lookup enter the folder; the link itself goes.
        std::string trashedAs;
        QVERIFY(!Trash::moveToTrash(root + "/home/link/", owner, &trashedAs));
        QVERIFY(!fx.exists("home/link"));
        QVERIFY(fx.exists("target/keep.txt"));
        QVERIFY(paths::isSymlink(trashedAs));
    }

    // Links in the parent folders are resolved for the record, unlike a link that is itself the
    // item, which moves as it is. The path is searched for unencoded, so this relies on a fixture
    // root without characters that need escaping.
    void entryBehindALinkedFolderRecordsItsRealPlace()
    {
        test::Fixture fx;
        const std::string root = realRoot(fx);
        fx.write("real/file.bin", "x");
        fx.symlink("via", root + "/real");
        const Trash::Owner owner{root + "/data", ::getuid()};
        QVERIFY(!Trash::moveToTrash(root + "/via/file.bin", owner));
        QVERIFY(!fx.exists("real/file.bin"));
        QVERIFY(test::readFile(root + "/data/Trash/info/file.bin.trashinfo").find("Path=" + root + "/real/file.bin\n") !=
                std::string::npos);
    }

    void failuresKeepTheErrorAndLeaveNothingBehind()
    {
        test::Fixture fx;
        const std::string root = realRoot(fx);
        const Trash::Owner owner{root + "/data", ::getuid()};
        // The codes are compared as plain errno values. A relative path and the root folder are
        // refused as invalid arguments, not reported as missing.
        QCOMPARE(Trash::moveToTrash(root + "/missing", owner).value(), ENOENT);
        QCOMPARE(Trash::moveToTrash("relative/path", owner).value(), EINVAL);
        QCOMPARE(Trash::moveToTrash("/", owner).value(), EINVAL);

        // A Trash that is a plain file cannot take anything.
        fx.write("data/Trash", "not a folder");
        const std::string item = fx.write("keep/me.txt", "x");
        // Which error comes back is left open; it must carry a message, and the item must stay
        // where it was.
        const std::error_code error = Trash::moveToTrash(item, owner);
        QVERIFY(error);
        QVERIFY(!error.message().empty());
        QVERIFY(fx.exists("keep/me.txt"));
    }

    void otherVolumeUsesItsOwnTrash()
    {
        test::Fixture fx;
        const std::string root = realRoot(fx);
        const std::string volume = fx.mkdir("volume");
        if (::mount("tmpfs", volume.c_str(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("cannot mount a scratch file system here");
        // A failed QVERIFY or QCOMPARE returns from the test at once, so the unmount sits in a
        // destructor. Being declared after the fixture, it runs before the fixture is destroyed,
        // and MNT_DETACH lets it work even while the volume is busy.
        struct Unmount {
            std::string path;
            ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
        } unmount{volume};

        QCOMPARE(Trash::topDirectory(volume + "/"), volume);
        fx.write("volume/sub/file.txt", "x");
        const std::string uid = std::to_string(::getuid());
        const Trash::Owner owner{root + "/data", ::getuid()};
        std::string trashedAs;
        QVERIFY(!Trash::moveToTrash(volume + "/sub/file.txt", owner, &trashedAs));
        QCOMPARE(trashedAs, volume + "/.Trash-" + uid + "/files/file.txt");
        // Other volumes record the path relative to their top folder.
        QVERIFY(test::readFile(volume + "/.Trash-" + uid + "/info/file.txt.trashinfo").find("\nPath=sub/file.txt\n") !=
                std::string::npos);
        // The home Trash must not even be created for an item of another volume.
        QVERIFY(!fx.exists("data/Trash"));

        // An administrator's sticky ".Trash" is used in the form ".Trash/$uid".
        ::mkdir((volume + "/.Trash").c_str(), 01777);
        ::chmod((volume + "/.Trash").c_str(), 01777);
        fx.write("volume/two.txt", "x");
        QVERIFY(!Trash::moveToTrash(volume + "/two.txt", owner, &trashedAs));
        QCOMPARE(trashedAs, volume + "/.Trash/" + uid + "/files/two.txt");

        // Neither a ".Trash" without the sticky bit nor a ".Trash-$uid" that is a link is used.
        ::chmod((volume + "/.Trash").c_str(), 0777);
        fx.mkdir("elsewhere");
        // Makes room for the link, as the first move created a real folder of this name.
        std::filesystem::rename(volume + "/.Trash-" + uid, volume + "/old");
        fx.symlink("volume/.Trash-" + uid, root + "/elsewhere");
        fx.write("volume/three.txt", "x");
        // With both folders of the volume ruled out, the move fails rather than falling back to
        // the home Trash, and nothing is written through the link.
        QCOMPARE(Trash::moveToTrash(volume + "/three.txt", owner).value(), ENOTDIR);
        QVERIFY(fx.exists("volume/three.txt"));
        QVERIFY(!fx.exists("elsewhere/files"));
    }

    void sharedTrashFolderOfAnotherUserIsNotUsed()
    {
        // Anyone may create "$uid" in the sticky shared ".Trash": one made by another user
        // would let them delete or read what is moved into it.
        test::Fixture fx;
        const std::string volume = fx.mkdir("volume");
        if (::mount("tmpfs", volume.c_str(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("cannot mount a scratch file system here");
        struct Unmount {
            std::string path;
            ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
        } unmount{volume};
        // The other id needs no account behind it, since chown takes plain numbers.
        const uid_t me = ::getuid(), intruder = me + 4242;
        const std::string uid = std::to_string(me);
        ::mkdir((volume + "/.Trash").c_str(), 01777);
        ::chmod((volume + "/.Trash").c_str(), 01777);
        const std::string planted = fx.mkdir("volume/.Trash/" + uid + "/files");
        fx.mkdir("volume/.Trash/" + uid + "/info");
        // The user's folder and both folders in it change hands, as the fixture created them under
        // the running user.
        for (const std::string& folder : {paths::parent(planted), planted, paths::parent(planted) + "/info"})
            QVERIFY(::chown(folder.c_str(), intruder, intruder) == 0);

        fx.write("volume/private.txt", "secret");
        std::string trashedAs;
        QVERIFY(!Trash::moveToTrash(volume + "/private.txt", Trash::Owner{realRoot(fx) + "/data", me}, &trashedAs));
        // The shared ".Trash" is itself valid here, so it is the owner of the folder inside it
        // that sends the move on to ".Trash-$uid". Permission bits would not stop a test running
        // as root.
        QCOMPARE(trashedAs, volume + "/.Trash-" + uid + "/files/private.txt");
        QVERIFY(!fx.exists("volume/.Trash/" + uid + "/files/private.txt"));
    }
};

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
