/*
 * Puts yes-or-no questions to RemovalRules and OrphanSafetyPolicy, mostly from tables of paths,
 * and then sends admin lists through encoding and parsing. Nothing is removed by the rules: the
 * fixture supplies the home, the system root and the links they look at. Tables hold short paths,
 * and each test body puts the home or the system root in front. init must have set m_home before
 * rules() is called, because that builds a new RemovalRules from it each time.
 */
#include <QtTest>

#include "Paths/Paths.h"
#include "Removal/AdminReport.h"
#include "Removal/OrphanSafetyPolicy.h"
#include "Removal/RemovalRules.h"
#include "TestSupport.h"

using namespace tidvex;

// The rules of the removal library that no engine test covers on its own: the credential
// paths, the uninstaller's administrator places, the orphan policy's judging of the entry
// itself, and the list handed to the helper.
class TestRemovalRules : public QObject {
    Q_OBJECT

    std::unique_ptr<test::HomeAndSystemRoot> m_fx;
    std::string m_home;

    RemovalRules rules() const { return RemovalRules(m_home); }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::HomeAndSystemRoot>();
        m_home = m_fx->home;
    }
    void cleanup() { m_fx.reset(); }

    void credentialSelections_data()
    {
        QTest::addColumn<QString>("selected");  // relative to the fixture home
        QTest::addColumn<bool>("refused");
        QTest::newRow("the folder") << ".ssh" << true;
        QTest::newRow("inside it") << ".ssh/id_ed25519" << true;
        // By its text the path is an ordinary entry of Documents; only following the link shows
        // that it means .ssh.
        QTest::newRow("a link to it") << "Documents/keys" << true;
        QTest::newRow("a link to a file inside it") << "Documents/key-file" << true;
        // The folder name has to match in full: .sshx begins with .ssh but is a folder of its own.
        QTest::newRow("a sibling whose name extends it") << ".sshx" << false;
        // Joined to the home this gives home/./.aws/credentials, and the dot has to drop out
        // before the comparison.
        QTest::newRow("through a redundant component") << "./.aws/credentials" << true;
        QTest::newRow("ordinary file") << "Library/Caches/com.example.Notes" << false;
    }
    void credentialSelections()
    {
        QFETCH(QString, selected);
        QFETCH(bool, refused);
        // The same files and links are made for every row, since each one starts with a fixture of
        // its own.
        m_fx->file("home/.ssh/id_ed25519", 10);
        m_fx->mkdir("home/.sshx");
        m_fx->file("home/.aws/credentials", 10);
        m_fx->mkdir("home/Documents");
        m_fx->symlink("home/Documents/keys", m_home + "/.ssh");
        m_fx->symlink("home/Documents/key-file", m_home + "/.ssh/id_ed25519");
        m_fx->mkdir("home/Library/Caches/com.example.Notes");
        QCOMPARE(rules().isCredentialSelection(m_home + "/" + selected.toStdString()), refused);
    }

    // The rules are given the linked spelling of the home and must recognise .gnupg under the real
    // spelling as well as the linked one.
    void homeReachedThroughALinkStillProtects()
    {
        const std::string real = m_fx->mkdir("realhome");
        m_fx->mkdir("realhome/.gnupg");
        const std::string linked = m_fx->symlink("linkedhome", real);
        const RemovalRules linkedRules(linked);
        QVERIFY(linkedRules.isCredentialSelection(real + "/.gnupg"));
        // pubring.kbx is never created: a path inside a credential folder counts even when nothing
        // is there.
        QVERIFY(linkedRules.isCredentialSelection(linked + "/.gnupg/pubring.kbx"));
        // Guards against the opposite mistake, where everything below the real home would count as
        // credentials.
        QVERIFY(!linkedRules.isCredentialSelection(real + "/Documents"));
    }

    void operatingSystemTreeInBothForms_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("underSystemRoot");  // else the plain path
        QTest::addColumn<bool>("isProtected");
        struct Case {
            const char* path;
            bool isProtected;
        };
        // Several cases sit right at a border. /usr/local is exempt while /usr/localx is protected
        // with the rest of /usr, and /usrx and /bin2 merely begin like protected folders.
        const Case cases[] = {
            {"/usr/share", true},
            {"/usr/lib/x86_64-linux-gnu", true},
            {"/usr/localx/tool", true},
            {"/bin/ls", true},
            {"/sbin/init", true},
            {"/lib/modules", true},
            {"/lib32", true},
            {"/lib64/ld-linux-x86-64.so.2", true},
            {"/libx32/libc.so.6", true},
            {"/boot/vmlinuz", true},
            {"/usr/local", false},
            {"/usr/local/bin/tool", false},
            {"/usrx", false},
            {"/bin2/tool", false},
            {"/etc/hosts", false},
            {"/opt/app", false},
            {"/var/lib/app", false},
        };
        // Each of the 17 paths gives two rows, one as written and one below the fixture's system
        // root, and both expect the same answer. The prefix keeps the row names apart, so a
        // failure tells which form broke.
        for (const Case& c : cases)
            for (const bool underRoot : {false, true})
                QTest::addRow("%s%s", underRoot ? "system root: " : "", c.path) << c.path << underRoot << c.isProtected;
    }
    void operatingSystemTreeInBothForms()
    {
        // The path rule alone: nothing is moved, least of all in the real system folders.
        QFETCH(QString, path);
        QFETCH(bool, underSystemRoot);
        QFETCH(bool, isProtected);
        // With an empty system root both forms could be the same path, and half of the rows would
        // prove nothing.
        QVERIFY(!paths::systemRoot().empty());
        const std::string p = underSystemRoot ? paths::system(path.toStdString()) : path.toStdString();
        QCOMPARE(rules().isProtectedFromTrashing(p), isProtected);
    }

    void uninstallEscalationTargets_data()
    {
        QTest::addColumn<QString>("path");  // "~" = fixture home, "/" = below the system root
        QTest::addColumn<bool>("expected");
        QTest::newRow("bundle") << "/Applications/Notes.app" << true;
        // Shows three things at once: the bundle may sit in a subfolder, its extension matches in
        // any letter case, and a path inside it counts like the bundle.
        QTest::newRow("inside a bundle") << "/Applications/Tools/Notes.APP/Contents/Info.plist" << true;
        QTest::newRow("the folder itself") << "/Applications" << false;
        QTest::newRow("no bundle below it") << "/Applications/readme.txt" << false;
        QTest::newRow("user's applications") << "~/Applications/Notes.app" << true;
        QTest::newRow("receipt") << "/var/db/receipts/com.example.notes.bom" << true;
        // The same receipts folder by its /private spelling, with the extension in capitals.
        QTest::newRow("receipt via private") << "/private/var/db/receipts/com.example.notes.PLIST" << true;
        QTest::newRow("other receipt file") << "/var/db/receipts/notes.txt" << false;
        QTest::newRow("launch daemon") << "/Library/LaunchDaemons/com.example.helper.plist" << true;
        QTest::newRow("launch agent") << "/Library/LaunchAgents/com.example.agent.plist" << true;
        // Only files directly in LaunchAgents count; one level further down is refused.
        QTest::newRow("launch agent in a subfolder") << "/Library/LaunchAgents/sub/com.example.agent.plist" << false;
        // The same file name below the system root is a target, but the one in the home is not,
        // although bundles in the home's Applications are.
        QTest::newRow("user's launch agent") << "~/Library/LaunchAgents/com.example.agent.plist" << false;
    }
    void uninstallEscalationTargets()
    {
        QFETCH(QString, path);
        QFETCH(bool, expected);
        const std::string p = path.toStdString();
        // "~/Applications/Notes.app" becomes the home plus "/Applications/Notes.app". The other
        // rows go below the fixture's system root, so they do not name the machine's own folders.
        const std::string full = p[0] == '~' ? m_home + p.substr(1) : paths::system(p);
        QCOMPARE(rules().isUninstallEscalationTarget(full), expected);
    }

    void orphanPolicyJudgesTheEntryItself_data()
    {
        QTest::addColumn<QString>("entry");   // relative to the fixture home
        QTest::addColumn<QString>("target");  // "" = a plain folder; else a link to this (relative to home)
        QTest::addColumn<bool>("safe");
        QTest::newRow("folder in the caches") << "Library/Caches/Tool" << "" << true;
        QTest::newRow("link in the caches to the caches") << "Library/Caches/Short" << "Library/Caches/Tool" << true;
        // Where the link leads is not enough: the place of the link itself has to be allowed too.
        // The next row shows the same for a link outside the home.
        QTest::newRow("link in Documents to the caches") << "Documents/shortcut" << "Library/Caches/Tool" << false;
        // The body puts "home/" in front, so "../srv/x" steps out of the home to the srv folder
        // beside it.
        QTest::newRow("link outside the home to the caches") << "../srv/x/important-link" << "Library/Caches/Tool" << false;
        QTest::newRow("link in the caches to Documents") << "Library/Caches/docs" << "Documents" << false;
        // A cache root is no candidate itself, so a link that ends at one is not accepted either,
        // even though the link lies in the caches.
        QTest::newRow("link in the caches to a cache root") << "Library/Caches/all-logs" << "Library/Logs" << false;
        // Linux file systems tell letter case apart: not a cache folder.
        QTest::newRow("other letter case") << "library/caches/SomeApp" << "" << false;
    }
    void orphanPolicyJudgesTheEntryItself()
    {
        QFETCH(QString, entry);
        QFETCH(QString, target);
        QFETCH(bool, safe);
        // The folders that the links point to are made before the links are judged, so no row
        // depends on how a dangling link is treated.
        m_fx->file("home/Library/Caches/Tool/keep", 1);
        m_fx->mkdir("home/Library/Logs");
        m_fx->mkdir("home/Documents");
        m_fx->mkdir("srv/x");
        const std::string e = "home/" + entry.toStdString();
        const std::string path = target.isEmpty() ? m_fx->mkdir(e) : m_fx->symlink(e, m_home + "/" + target.toStdString());
        QCOMPARE(OrphanSafetyPolicy(m_home).isSafeCandidate(path), safe);
        // With a trailing "/", a link still names the link.
        QCOMPARE(OrphanSafetyPolicy(m_home).isSafeCandidate(path + "/"), safe);
    }

    // A list must come back from parsing exactly as it was encoded, and parsing must also cope
    // with lists that encoding would not write. The bare list below is given as 8 bytes, which
    // takes in the literal's closing NUL; empty entries at its start, middle and end add nothing.
    void adminListRoundTrip()
    {
        // The paths hold a space, a byte that is not UTF-8, a newline and a tab. The -1 casts give
        // the largest values of the unsigned types, so the numbers must survive at the top of
        // their range, and a missing identity must not come back as zeros.
        const std::vector<AdminListEntry> list{{"/a b", EntryIdentity{1, 2}},
                                               {std::string("/bad\xff"), std::nullopt},
                                               {"/new\nline", EntryIdentity{dev_t(-1), ino_t(-1)}},
                                               {"/tab\tname", EntryIdentity{0, 7}}};
        QCOMPARE(AdminList::parse(AdminList::encoded(list)), list);
        // A list of bare paths still reads; an identity belongs to the path just before it,
        // and one that does not parse leaves its path without one.
        QCOMPARE(AdminList::parse(std::string("\0/x\0\0/y", 8)),
                 (std::vector<AdminListEntry>{{"/x", std::nullopt}, {"/y", std::nullopt}}));
        using namespace std::string_literals;
        // The s suffix keeps the text beyond the first NUL. "@1:2" has no path before it and is
        // dropped; "@3:4" goes to /x, and "@5:6" neither replaces it nor moves on to /y. "@7:"
        // lacks its second number, "@-1:2" has a sign and "@8:9x" has a letter at the end, so /y,
        // /z and /w stay without an identity.
        const std::string odd = "@1:2\0/x\0@3:4\0@5:6\0/y\0@7:\0/z\0@-1:2\0/w\0@8:9x"s;
        // Four entries come out of ten fields: a field that begins with "@" is not taken for a
        // path here, even when its numbers do not parse.
        QCOMPARE(AdminList::parse(odd),
                 (std::vector<AdminListEntry>{
                     {"/x", EntryIdentity{3, 4}}, {"/y", std::nullopt}, {"/z", std::nullopt}, {"/w", std::nullopt}}));
    }
};

QTEST_GUILESS_MAIN(TestRemovalRules)
#include "tst_removalrules.moc"
