// What the draggable application icon hands a drop target.
#include <QMimeData>
#include <QTest>
#include <memory>

#include "Guards.h"
#include "Paths/Paths.h"
#include "TestSupport.h"
#include "Views/Onboarding/AppBundleDragSource.h"

using namespace tidvex;

// The path tests fill a Lookup by hand with fixture folders, so desktop entries installed on the
// machine cannot change the result. Only standardLookupFollowsTheXdgVariables reads the
// environment.
class TestAppBundleDragSource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Which file stands for the program: the user's desktop entry before the system's,
    // the executable when there is none; anything but a regular file does not count.
    void bundlePath_data()
    {
        QTest::addColumn<QStringList>("entries");  // fixture paths given a desktop entry
        QTest::addColumn<QStringList>("folders");  // fixture paths made folders named like one
        QTest::addColumn<QString>("expected");     // fixture-relative, or "exe"
        // Starts with a slash so that it can be joined straight to the fixture folder names
        // "home", "local" and "usr".
        const QString entry = "/applications/com.vorlune.tidvex.desktop";
        QTest::newRow("none") << QStringList{} << QStringList{} << "exe";
        QTest::newRow("system") << QStringList{"usr" + entry} << QStringList{} << "usr" + entry;
        QTest::newRow("home wins") << QStringList{"home" + entry, "usr" + entry} << QStringList{}
                                   << "home" + entry;
        QTest::newRow("first system folder wins") << QStringList{"local" + entry, "usr" + entry} << QStringList{}
                                                  << "local" + entry;
        QTest::newRow("folder is skipped") << QStringList{"usr" + entry} << QStringList{"home" + entry}
                                           << "usr" + entry;
    }
    void bundlePath()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        test::Fixture fx;
        for (const auto& e : entries)
            fx.write(e.toStdString(), "[Desktop Entry]\nName=Tidvex\n");
        // In the row with a folder, it sits in the place searched first, so a test for mere
        // existence would choose it and never reach the file under "usr".
        for (const auto& f : folders)
            fx.mkdir(f.toStdString());
        // The system folders are given in search order, "local" before "usr". The executable is
        // not created by the fixture, so the fallback has to return its path without looking for
        // the file.
        AppBundleDragSource::Lookup lookup{fx.path("home"), {fx.path("local"), fx.path("usr")}, "/opt/tidvex/bin/tidvex"};
        // "exe" is a marker and not a path; any other value is made absolute inside the fixture
        // before the comparison.
        const std::string want = expected == "exe" ? lookup.executable : fx.path(expected.toStdString());
        QCOMPARE(AppBundleDragSource::bundlePath(lookup), want);
    }

    void linkedEntryCountsDanglingOneDoesNot()
    {
        test::Fixture fx;
        const std::string real = fx.write("store/com.vorlune.tidvex.desktop", "[Desktop Entry]\n");
        // The expected result is the path of this link, not of the file in "store" that it leads
        // to.
        fx.symlink("usr/applications/com.vorlune.tidvex.desktop", real);
        // Nothing creates the target, and the home folder is searched first, so this link has to
        // be passed over before the system entry can win.
        fx.symlink("home/applications/com.vorlune.tidvex.desktop", fx.path("missing.desktop"));
        AppBundleDragSource::Lookup lookup{fx.path("home"), {fx.path("usr")}, "/exe"};
        QCOMPARE(AppBundleDragSource::bundlePath(lookup), fx.path("usr/applications/com.vorlune.tidvex.desktop"));
    }

    void standardLookupFollowsTheXdgVariables()
    {
        // Relative entries are invalid and ignored.
        const test::EnvironmentGuard dataHome("XDG_DATA_HOME", "relative/share");
        // Splitting at the colons gives "/srv/a", "relative", an empty piece and "/srv/b"; the
        // middle two drop out and the rest keep their order.
        const test::EnvironmentGuard dataDirs("XDG_DATA_DIRS", "/srv/a:relative::/srv/b");
        auto lookup = AppBundleDragSource::standardLookup();
        // A relative data home is treated as if it were not set, which leads to the default below
        // the home directory.
        QCOMPARE(lookup.dataHome, paths::append(paths::homeDirectory(), ".local/share"));
        QCOMPARE(lookup.dataDirs, (std::vector<std::string>{"/srv/a", "/srv/b"}));
        QVERIFY(!lookup.executable.empty());

        dataHome.set("/srv/home-share");
        dataDirs.set(std::nullopt);
        {
            // The root is needed during this one call only. It goes in front of the default system
            // folders but not in front of a data home taken from the environment.
            const test::SystemRootGuard root("/fixture-root");
            lookup = AppBundleDragSource::standardLookup();
        }
        QCOMPARE(lookup.dataHome, std::string("/srv/home-share"));
        QCOMPARE(lookup.dataDirs,
                 (std::vector<std::string>{"/fixture-root/usr/local/share", "/fixture-root/usr/share"}));
    }

    // The drag carries exactly one file URL, encoded so that odd names survive; the name
    // a drop target would use is the real last component.
    void mimeDataHoldsTheFileUrl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "tidvex";
        // Left unencoded in a URL, "#" would begin the fragment and "?" the query, and the literal
        // "%20" would come back as a space.
        QTest::newRow("odd characters") << "tid vex #1 %20?.desktop";
    }
    void mimeDataHoldsTheFileUrl()
    {
        QFETCH(QString, name);
        test::Fixture fx;
        const std::string exe = fx.path("bin/" + name.toStdString());
        AppBundleDragSource source(AppBundleDragSource::Lookup{fx.path("none"), {}, exe});
        // The caller owns the returned object, so the test has to delete it.
        std::unique_ptr<QMimeData> data(source.makeMimeData());
        QVERIFY(data->hasUrls());
        QCOMPARE(data->urls().size(), 1);
        const QUrl url = data->urls().front();
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), QString::fromStdString(exe));
        QCOMPARE(source.suggestedName(), name);
        // The wire form is the encoded URL list.
        QVERIFY(data->data("text/uri-list").startsWith(url.toEncoded()));
    }

    void noPathMeansNothingToDrag()
    {
        // With no folders to search and an empty executable path there is nothing to fall back on.
        // makeMimeData still returns an object, but one without URLs.
        AppBundleDragSource source(AppBundleDragSource::Lookup{"", {}, ""});
        std::unique_ptr<QMimeData> data(source.makeMimeData());
        QVERIFY(!data->hasUrls());
        QVERIFY(source.url().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppBundleDragSource)
#include "tst_appbundledragsource.moc"
