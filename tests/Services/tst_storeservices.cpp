#include <QDBusMessage>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <sys/stat.h>

#include "Guards.h"
#include "Platform/UserDefaults.h"
#include "Services/DesktopNotifier.h"
#include "Services/Gui/UpdateService.h"
#include "Services/Haptics.h"
#include "Services/NotificationHub.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

// Notes each request instead of carrying it out, so a test can tell a silent success from one with
// sound.
struct RecordingPlayer : Haptics::Player {
    int haptics = 0;
    std::vector<std::string> sounds;
    void performLevelChange() override { ++haptics; }
    void playSound(const std::string& name) override { sounds.push_back(name); }
};

}  // namespace

class TestStoreServices : public QObject {
    Q_OBJECT
    test::Fixture m_fx;

private Q_SLOTS:
    // Qt Test calls this once before the other slots. The fixture is a member, so the file's
    // folder lasts for all of them.
    void initTestCase() { UserDefaults::resetStandard(QString::fromStdString(m_fx.path("defaults.json"))); }

    void soundFollowsTheSetting_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid = absent
        QTest::addColumn<bool>("sound");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        // A value of the wrong type counts like an absent one: the sound plays, although the text
        // reads "no".
        QTest::newRow("not a Bool") << QVariant(QString("no")) << true;
    }
    void soundFollowsTheSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, sound);
        auto& defaults = UserDefaults::standard();
        // The store outlives each row, so the "absent" row would otherwise see the value left by
        // an earlier one.
        defaults.remove(Haptics::soundEffectsKey);
        if (stored.isValid())
            defaults.set(Haptics::soundEffectsKey, stored);
        RecordingPlayer player;
        // Declared after the player, so the guard goes out of scope first, while the player it was
        // given still exists.
        const test::SeamGuard seam(Haptics::setPlayer, &player);
        Haptics::successWithSound();
        QCOMPARE(player.haptics, 1);
        QCOMPARE(player.sounds, sound ? std::vector<std::string>{"Glass"} : std::vector<std::string>{});
    }

    void settingIsReadAnewOnEveryCall()
    {
        auto& defaults = UserDefaults::standard();
        RecordingPlayer player;
        const test::SeamGuard seam(Haptics::setPlayer, &player);
        defaults.set(Haptics::soundEffectsKey, true);
        Haptics::successWithSound();
        defaults.set(Haptics::soundEffectsKey, false);
        Haptics::successWithSound();
        QCOMPARE(player.haptics, 2);
        // Two calls with the setting switched off in between give two haptics but one sound, so
        // the value is not cached.
        QCOMPARE(player.sounds.size(), size_t(1));
        QCOMPARE(Haptics::soundThemeEvent("Glass"), std::string("complete"));
        // A name without a matching theme event gives an empty string.
        QCOMPARE(Haptics::soundThemeEvent("Sosumi"), std::string());
    }

    // The same page on every use; an address that does not parse is not opened and is
    // reported, as is a page the opener could not open.
    void updateCommandOpensTheConfiguredPage()
    {
        std::vector<QUrl> opened;
        QStringList reports;
        auto report = [&](const QString& error) { reports << error; };
        const test::SeamGuard seam(UpdateService::setOpener, [&](const QUrl& url, UpdateService::Done done) {
            opened.push_back(url);
            // The size is taken after the push, so the first call reports success as an empty
            // string and the second fails with "no browser".
            done(opened.size() == 2 ? QStringLiteral("no browser") : QString());
        });
        UpdateService::checkForUpdates(report);
        UpdateService::checkForUpdates(report);
        UpdateService::checkForUpdates(QStringLiteral("not a page"), report);
        UpdateService::checkForUpdates(QStringLiteral("http://[broken"), report);
        // Four calls, but only two reach the opener; the refused addresses still add their
        // reports, in call order.
        QCOMPARE(opened.size(), size_t(2));
        QCOMPARE(opened[0], QUrl(QStringLiteral(TIDVEX_LATEST_RELEASE_URL)));
        QCOMPARE(opened[1], opened[0]);
        QCOMPARE(reports, (QStringList{"", "no browser", "not a valid address", "not a valid address"}));
    }

    // By default the page goes to xdg-open; when it fails, what it says, else what its exit
    // status means, is the reason.
    void updatePageGoesToXdgOpen_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        QTest::newRow("opens") << "echo \"$1\" > \"${0%/*}/argument\"; exit 0"
                               << "";
        QTest::newRow("says why") << "echo 'no method available' >&2; exit 3"
                                  << "xdg-open: no method available";
        // Same exit status as the row above, but with nothing on the error stream the status
        // supplies the wording.
        QTest::newRow("says nothing") << "exit 3"
                                      << "xdg-open: no program to open web pages was found";
    }
    void updatePageGoesToXdgOpen()
    {
        QFETCH(QString, script);
        QFETCH(QString, error);
        test::Fixture fx;
        const std::string bin = fx.mkdir("bin");
        ::chmod(fx.write("bin/xdg-open", "#!/bin/sh\n" + script.toStdString() + "\n").c_str(), 0755);
        // Makes the lookup find the stub and not an installed xdg-open. The scripts manage with
        // this PATH because they use only shell built-ins.
        const test::EnvironmentGuard path("PATH", bin);
        QStringList reports;
        UpdateService::checkForUpdates(QStringLiteral("https://example.invalid/releases/latest"),
                                       [&](const QString& e) { reports << e; });
        // The program runs on its own, so the report is awaited. The stub writes its file before
        // it exits, so the file is complete once success is reported.
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(reports.first(), error);
        if (error.isEmpty())
            QCOMPARE(test::readFile(fx.path("bin/argument")), std::string("https://example.invalid/releases/latest\n"));
    }

    void hubDeliversLaterOnTheMainThread()
    {
        NotificationHub& hub = NotificationHub::shared();
        QSignalSpy uninstall(&hub, &NotificationHub::externalUninstall);
        QSignalSpy scan(&hub, &NotificationHub::smartScanRequested);
        QSignalSpy monitor(&hub, &NotificationHub::menuBarMonitorChanged);
        QThread* deliveredOn = nullptr;
        // A direct connection runs the lambda in whichever thread emits. A queued one would run it
        // in the receiver's thread and hide an emission from the worker.
        auto c = connect(&hub, &NotificationHub::smartScanRequested, this,
                         [&] { deliveredOn = QThread::currentThread(); }, Qt::DirectConnection);

        hub.post(NotificationHub::tidvexExternalUninstall, {{"path", "/Applications/Notes.app"}});
        QCOMPARE(uninstall.count(), 0);  // never inside the call
        std::unique_ptr<QThread> worker(QThread::create(
            [&] { hub.post(NotificationHub::tidvexSmartScanRequested); }));
        worker->start();
        // Finishes the worker's post before the next one is made. This wait runs no event loop
        // here, so nothing is delivered yet.
        worker->wait();
        hub.post(NotificationHub::tidvexMenuBarMonitorChanged);
        // Waits for the last notification posted; the counts below rely on the earlier two having
        // been delivered before it.
        QTRY_COMPARE(monitor.count(), 1);
        QCOMPARE(uninstall.count(), 1);
        QCOMPARE(uninstall[0][0].toMap().value("path").toString(), QString("/Applications/Notes.app"));
        QCOMPARE(scan.count(), 1);
        QCOMPARE(deliveredOn, QCoreApplication::instance()->thread());
        // The hub is shared and outlives this test, while the lambda refers to a local variable.
        disconnect(c);
    }

    void notificationIsOneNotifyCall()
    {
        const QDBusMessage m = DesktopNotifier::notifyMessage("Tidvex", "Found 1.5 GB of junk files.");
        QCOMPARE(m.service(), QString("org.freedesktop.Notifications"));
        QCOMPARE(m.path(), QString("/org/freedesktop/Notifications"));
        QCOMPARE(m.member(), QString("Notify"));
        const QList<QVariant> args = m.arguments();
        QCOMPARE(args.size(), 8);
        QCOMPARE(args[0].toString(), QString("Tidvex"));
        // D-Bus arguments are strictly typed: the id of the notification to replace must go out as
        // unsigned, and a plain int would change the call's signature.
        QCOMPARE(args[1].metaType(), QMetaType::fromType<uint>());
        QCOMPARE(args[3].toString(), QString("Tidvex"));
        QCOMPARE(args[4].toString(), QString("Found 1.5 GB of junk files."));
        // -1 leaves the display time to the notification server.
        QCOMPARE(args[7].toInt(), -1);
        // Without a notification service (or bus) posting is silent.
        DesktopNotifier::post("Tidvex", "Found Zero KB of junk files.");
    }
};

QTEST_GUILESS_MAIN(TestStoreServices)
#include "tst_storeservices.moc"
