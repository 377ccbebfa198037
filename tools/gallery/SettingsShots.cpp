/*
 * Fills the standard settings with demo values, then draws each Settings tab at two heights for
 * every listed appearance. One store serves all the pictures, while each picture has its own view.
 * The demo values remain in the settings after the run, so the standard settings must not be ones
 * worth keeping.
 */
#include "SettingsShots.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <cstdio>

#include "LanguageShots.h"
#include "Paths/Paths.h"
#include "Platform/UserDefaults.h"
#include "Services/Gui/MotionPreferences.h"
#include "Services/Gui/ThemeManager.h"
#include "Services/SchedulerService.h"
#include "Settle.h"
#include "ViewModels/AppState.h"
#include "Views/Components/Theme.h"

int renderSettings(const QString& output)
{
    using namespace tidvex;
    int failures = 0;
    const QString home = QString::fromStdString(paths::homeDirectory());
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set("settings.cleaning.largeFileExcludedFolders",
                 QStringList{home + "/Movies/Final Cut Backups", "/srv/media/archive",
                             home + "/Library/Application Support/Steam/steamapps/common/a very long folder name"});
    defaults.set("settings.orphans.ignored", QStringList{"/x/a", "/x/b", "/x/c"});
    ScheduleConfig schedule;
    schedule.isEnabled = true;
    schedule.interval = ScheduleInterval::weekly;
    // Relative to the current time, so the stored date changes from run to run.
    schedule.lastRunDate = std::chrono::system_clock::now() - std::chrono::hours(5);
    defaults.set(SchedulerService::configKey, schedule.toJson());
    // Made after the demo values are stored, so whatever it reads on construction already includes
    // them.
    AppState store(false);

    for (const char* appearance : galleryAppearances()) {
        const bool dark = QString::fromLatin1(appearance) == QLatin1String("dark");
        // Sets the system appearance by hand, so the pictures do not depend on the desktop they
        // are made on.
        ThemeManager::shared().setSystemDark(dark);
        // The main window's choice is the opposite, to show that Settings ignores it.
        ThemeManager::shared().setRawValue(dark ? "light" : "dark");
        MotionPreferences::shared().setReduceMotion(true);
        const char* scheme = dark ? "dark" : "light";
        for (int tab = 0; tab < 4; ++tab) {
            // Four tabs at two heights make eight pictures per appearance, 16 when both are
            // listed.
            for (const int height : {430, 900}) {
                // A new view each time, so the tab and the size are in place from the start and no
                // scroll position or note carries over.
                QQuickView view;
                view.engine()->addImportPath(QStringLiteral("qrc:/"));
                view.setInitialProperties({{"appState", QVariant::fromValue(&store)}, {"currentIndex", tab}});
                view.setResizeMode(QQuickView::SizeRootObjectToView);
                view.resize(480, height);
                view.setColor(Theme::windowBackgroundColor(dark));
                view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Gallery/SettingsShot.qml")));
                if (view.status() != QQuickView::Ready) {
                    std::fprintf(stderr, "Error: the Settings view did not load\n");
                    return failures + 1;
                }
                view.show();
                // Lets the tab come up first, because the lookup below needs `currentTab` to be
                // set.
                settle(150);
                if (tab == 0) {
                    // The language note as it shows after a choice.
                    auto* current = view.rootObject()->property("currentTab").value<QQuickItem*>();
                    auto* model = current ? current->property("model").value<QObject*>() : nullptr;
                    // Without a tab or a model the picture is still taken, just without the note.
                    if (model)
                        QMetaObject::invokeMethod(model, "chooseLanguageAt", Q_ARG(int, 0));
                }
                settle(250);
                const QImage image = view.grabWindow();
                // Tab 1 in dark gives settings-cleaning-dark.png at height 430 and
                // settings-cleaning-dark-full.png at 900. The names follow the tab index, so their
                // order must match the tabs.
                const QString path = QDir(output).filePath(
                    QStringLiteral("settings-%1-%2%3.png")
                        .arg(QStringList{"general", "cleaning", "schedule", "about"}[tab], scheme,
                             height == 430 ? "" : "-full"));
                if (!savePicture(image, path)) {
                    std::fprintf(stderr, "Error: could not write %s\n", qPrintable(path));
                    ++failures;
                    continue;
                }
                std::printf("%s\n", qPrintable(path));
            }
        }
    }
    // The loop leaves the opposite of the last appearance set, so the choice goes back to
    // following the system.
    ThemeManager::shared().setRawValue("system");
    return failures;
}
