#include "LanguageShots.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlEngine>
#include <QQuickView>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "Platform/Localization.h"
#include "Services/Gui/MotionPreferences.h"
#include "Services/Gui/ThemeManager.h"
#include "Settle.h"
#include "ViewModels/AppState.h"
#include "Views/Components/Theme.h"

namespace {

// The table of `table` over the English plural forms, as a launch in that language has them.
std::vector<std::unique_ptr<QTranslator>> install(const QString& table)
{
    std::vector<std::unique_ptr<QTranslator>> installed;
    for (const QString& name : {QStringLiteral("en"), table}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/tidvex_%1.qm").arg(name))) {
            QCoreApplication::installTranslator(translator.get());
            installed.push_back(std::move(translator));
        }
    }
    tidvex::setFormattingLocale(table);
    return installed;
}

}  // namespace

int renderLanguages(const QString& output)
{
    using namespace tidvex;
    int failures = 0;
    AppState store(false);
    // This machine's disk figures, so the headline and the storage bar show numbers.
    if (auto* cleaning = store.property("cleaning").value<QObject*>())
        QMetaObject::invokeMethod(cleaning, "loadDiskInfo");
    ThemeManager::shared().setRawValue("light");
    MotionPreferences::shared().setReduceMotion(true);
    for (const char* language : {"ja", "vi"}) {
        auto translators = install(QString::fromLatin1(language));
        if (translators.size() != 2) {
            std::fprintf(stderr, "Error: no translation table for %s\n", language);
            ++failures;
        }
        {
            QQuickView view;
            view.engine()->addImportPath(QStringLiteral("qrc:/"));
            view.setInitialProperties({{"appState", QVariant::fromValue(&store)}});
            view.setResizeMode(QQuickView::SizeRootObjectToView);
            view.resize(960, 680);
            view.setColor(Theme::windowBackgroundColor(false));
            view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/Cleaning/DashboardView.qml")));
            if (view.status() != QQuickView::Ready) {
                std::fprintf(stderr, "Error: the dashboard did not load\n");
                return failures + 1;
            }
            view.show();
            settle(400);
            const QImage image = view.grabWindow();
            const QString path = QDir(output).filePath(QStringLiteral("dashboard-%1.png").arg(language));
            if (image.isNull() || !image.save(path)) {
                std::fprintf(stderr, "Error: could not write %s\n", qPrintable(path));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(path));
            }
        }
        for (const auto& translator : translators)
            QCoreApplication::removeTranslator(translator.get());
    }
    setFormattingLocale(QStringLiteral("en"));
    ThemeManager::shared().setRawValue("system");
    return failures;
}
