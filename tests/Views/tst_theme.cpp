/*
 * Checks the appearance choice, the reduce-motion preference and the colour palette through their
 * public calls. The appearance and motion tests share one process-wide settings store, which is
 * pointed at an emptied file before each test, so a value written in one test does not decide the
 * next. Settings are written first and then read back through a manager or preferences object.
 * Desktop motion answers arrive from a pool thread, so those checks wait for the pool and the
 * event loop before they read the result.
 */
#include <QtTest>

#include "Guards.h"
#include "Platform/UserDefaults.h"
#include "Services/Gui/AppearanceMode.h"
#include "Services/Gui/MotionPreferences.h"
#include "Services/Gui/ThemeManager.h"
#include "TestSupport.h"
#include "Views/Components/Theme.h"
#include "Views/Components/Tint.h"
#include "Views/Components/TintGradient.h"

using namespace tidvex;

class TestTheme : public QObject {
    Q_OBJECT
    test::Fixture m_fixture;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The fixture
    // lives as long as the test object, so the path stays the same and the old file has to go
    // before the store is reset onto it.
    void init()
    {
        const QString file = QString::fromStdString(m_fixture.path("defaults.json"));
        QFile::remove(file);
        UserDefaults::resetStandard(file);
    }

    void appearanceModes()
    {
        QCOMPARE(Appearance::fromRawValue("dark"), std::optional(AppearanceMode::dark));
        // Matching is exact: a capital letter or empty text gives no mode instead of a default.
        QCOMPARE(Appearance::fromRawValue("Dark"), std::nullopt);
        QCOMPARE(Appearance::fromRawValue(""), std::nullopt);
        QCOMPARE(Appearance::index(AppearanceMode::light), 1);
        QCOMPARE(Appearance::allCases().front(), AppearanceMode::system);
        for (auto mode : Appearance::allCases())
            QCOMPARE(Appearance::fromRawValue(Appearance::rawValue(mode)), std::optional(mode));
    }

    void storedAppearance()
    {
        ThemeManager manager;
        manager.setSystemDark(false);
        // Nothing stored: "system", following the desktop.
        QCOMPARE(manager.rawValue(), QString("system"));
        QCOMPARE(manager.preferredColorScheme(), std::nullopt);
        QVERIFY(!manager.isDark());
        // The spy starts while the desktop is light, so it counts changes of the effective result:
        // light to dark with the desktop makes 1, and forcing light over a dark desktop makes 2.
        QSignalSpy darkSpy(&manager, &ThemeManager::darkChanged);
        manager.setSystemDark(true);
        QVERIFY(manager.isDark());
        QCOMPARE(darkSpy.count(), 1);

        // Choosing light stores "light" at once and forces the light scheme.
        manager.setRawValue("light");
        QCOMPARE(UserDefaults::standard().stringValue("Tidvex.Appearance"), std::optional<QString>("light"));
        QVERIFY(!manager.isDark());
        QCOMPARE(darkSpy.count(), 2);
        QCOMPARE(manager.preferredColorScheme(), std::optional(AppearanceMode::light));

        // The choice survives a new holder (a relaunch reads the same key).
        manager.setRawValue("dark");
        ThemeManager relaunched;
        // A light desktop here means that a dark result can come only from the stored choice.
        relaunched.setSystemDark(false);
        QCOMPARE(relaunched.mode(), AppearanceMode::dark);
        QVERIFY(relaunched.isDark());
    }

    void unknownStoredTextCountsAsSystem()
    {
        ThemeManager manager;
        manager.setSystemDark(false);
        for (const QString text : {"Dark", "", "sepia"}) {
            manager.setRawValue(text);
            QCOMPARE(manager.rawValue(), text);  // read back unchanged
            QCOMPARE(manager.mode(), AppearanceMode::system);
            QCOMPARE(manager.modeRawValue(), QString("system"));
            QCOMPARE(manager.preferredColorScheme(), std::nullopt);
            QVERIFY(!manager.isDark());
        }
        // A value of another type is no text at all.
        UserDefaults::standard().set("Tidvex.Appearance", 3);
        // The last text set through the manager was "sepia", so getting "system" shows that the
        // value is read from the store again, not from a kept copy.
        QCOMPARE(manager.rawValue(), QString("system"));
    }

    void reduceMotionSources()
    {
        int probes = 0;
        // Builds a probe with a fixed answer that counts its calls. The counter is a plain int
        // raised on a pool thread, so a probe must have finished before the count is read or
        // another probe starts.
        auto probe = [&](std::optional<bool> answer) {
            return [&probes, answer]() {
                ++probes;
                return answer;
            };
        };
        const test::EnvironmentGuard variable(MotionPreferences::environmentVariable, "1");
        UserDefaults::standard().set(MotionPreferences::settingKey, false);
        QVERIFY(MotionPreferences(probe(false)).reduceMotion());  // the environment wins
        variable.set("0");
        // The setting and the probe both say true, so false can come only from the variable's "0".
        UserDefaults::standard().set(MotionPreferences::settingKey, true);
        QVERIFY(!MotionPreferences(probe(true)).reduceMotion());
        QCOMPARE(probes, 0);

        variable.set(std::nullopt);
        QVERIFY(MotionPreferences(probe(false)).reduceMotion());  // then the setting
        QCOMPARE(probes, 0);
        UserDefaults::standard().remove(MotionPreferences::settingKey);
        MotionPreferences desktop(probe(true));  // then the desktop, answered off the main thread
        QTRY_VERIFY(desktop.reduceMotion());
        MotionPreferences silent(probe(std::nullopt));
        // The expected value equals the starting one, so polling would pass too early. Waiting for
        // the pool and then running posted events gives an answer its chance to arrive first.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!silent.reduceMotion());
        QCOMPARE(probes, 2);

        // Switched at run time.
        MotionPreferences preferences(probe(false));
        QSignalSpy spy(&preferences, &MotionPreferences::reduceMotionChanged);
        preferences.setReduceMotion(true);
        // Repeating the same value must not signal again, hence a count of 1.
        preferences.setReduceMotion(true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(preferences.reduceMotion());
        QThreadPool::globalInstance()->waitForDone();  // its desktop probe counts into this frame
    }

    void desktopAnswerDoesNotHoldTheMainThread_data()
    {
        QTest::addColumn<bool>("switchedMeanwhile");
        QTest::newRow("desktop answer applies") << false;
        QTest::newRow("a run-time switch wins") << true;
    }
    void desktopAnswerDoesNotHoldTheMainThread()
    {
        QFETCH(bool, switchedMeanwhile);
        const test::EnvironmentGuard variable(MotionPreferences::environmentVariable, std::nullopt);
        UserDefaults::standard().remove(MotionPreferences::settingKey);
        // The probe waits until released: a constructor that asked on this thread would
        // stall, then start with the desktop's answer already applied.
        auto release = std::make_shared<QSemaphore>();
        MotionPreferences motion([release]() -> std::optional<bool> {
            // The wait is bounded, so a check that fails before the release cannot block the pool
            // thread for good. The lambda shares ownership of the semaphore, which therefore
            // outlives an early return.
            release->tryAcquire(1, 3000);
            return true;
        });
        QCOMPARE(motion.reduceMotion(), false);
        // This sets the value it already has, yet it must still count as a choice that the late
        // desktop answer of true may not replace.
        if (switchedMeanwhile)
            motion.setReduceMotion(false);
        // Created after the switch, so it records only what the desktop answer causes: one change
        // in the first row, none in the second.
        QSignalSpy changed(&motion, &MotionPreferences::reduceMotionChanged);
        release->release();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(motion.reduceMotion(), !switchedMeanwhile);
        QCOMPARE(changed.count(), switchedMeanwhile ? 0 : 1);
    }

    void palette()
    {
        QCOMPARE(Tint::blue(), QColor::fromRgbF(0.04f, 0.52f, 1.0f));
        QCOMPARE(Tint::red().alphaF(), 1.0f);
        QVERIFY(qAbs(Theme::withOpacity(Tint::green(), 0.14).alphaF() - 0.14) < 0.002);
        // Opacity multiplies: the primary colour at 0.07 is 0.85 x 0.07.
        QVERIFY(qAbs(Theme::withOpacity(Theme::primaryColor(false), 0.07).alphaF() - 0.85 * 0.07) < 0.005);
        QCOMPARE(Theme::primaryColor(false).red(), 0);
        QCOMPARE(Theme::primaryColor(true).red(), 255);
        QVERIFY(Theme::controlBackgroundColor(true).lightness() < 64);
        // An unknown name falls back to the secondary colour.
        QCOMPARE(Theme::namedColor("no-such", false), Theme::secondaryColor(false));
        QVERIFY(Theme::namedColor("red", true) != Theme::namedColor("red", false));

        const QVariantMap accent = TintGradient::accent();
        QCOMPARE(accent.value("colors").toList().at(0).value<QColor>(), Tint::blue());
        QCOMPARE(accent.value("colors").toList().at(1).value<QColor>(), Tint::purple());
        // Gradient points are fractions of the filled area, with y growing downwards.
        QCOMPARE(accent.value("start").toPointF(), QPointF(0, 0));  // top leading
        QCOMPARE(accent.value("end").toPointF(), QPointF(1, 1));    // bottom trailing
        const QVariantMap destructive = TintGradient::destructive();
        QVERIFY(qAbs(destructive.value("colors").toList().at(1).value<QColor>().alphaF() - 0.8) < 0.002);
        QCOMPARE(destructive.value("start").toPointF(), QPointF(0.5, 0));  // top
        QCOMPARE(destructive.value("end").toPointF(), QPointF(0.5, 1));    // bottom
    }
};

// Supplies the application object whose event loop the queued motion answers need.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
