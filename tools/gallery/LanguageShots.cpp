/*
 * Runs a picture renderer once per requested non-English language, with that language's
 * translations and number formatting in force. For the length of the run the shared appearance
 * list is cut down to light, which the renderers read through the same reference; the list, the
 * translators and the English formatting are put back before returning.
 */
#include "LanguageShots.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "Platform/Localization.h"

namespace {

// The table of `table` over the English plural forms, as a launch in that language has them.
std::vector<std::unique_ptr<QTranslator>> install(const QString& table)
{
    std::vector<std::unique_ptr<QTranslator>> installed;
    // Qt asks the translator installed last first, so the language's table answers before English,
    // which fills in what the table lacks.
    for (const QString& name : {QStringLiteral("en"), table}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/tidvex_%1.qm").arg(name))) {
            QCoreApplication::installTranslator(translator.get());
            // A table that fails to load is left out, so the caller can tell from the count.
            installed.push_back(std::move(translator));
        }
    }
    tidvex::setFormattingLocale(table);
    return installed;
}

}  // namespace

std::vector<const char*>& galleryAppearances()
{
    static std::vector<const char*> appearances{"light", "dark"};
    return appearances;
}

const QStringList& galleryLanguages()
{
    static const QStringList languages{"en", "ja", "vi", "zh_Hans", "zh_Hant"};
    return languages;
}

int renderLanguages(const QString& output, const std::function<int(const QString&)>& render,
                    const QStringList& languages)
{
    int failures = 0;
    // A copy, because the next line overwrites the shared list itself.
    const std::vector<const char*> both = galleryAppearances();
    galleryAppearances() = {"light"};
    for (const char* language : {"ja", "vi", "zh_Hans", "zh_Hant"}) {
        if (!languages.contains(QLatin1String(language)))
            continue;
        auto translators = install(QString::fromLatin1(language));
        const QString folder = QDir(output).filePath(QString::fromLatin1(language));
        // Two means that both English and the language loaded. A missing table counts as one
        // failure, however many pictures are skipped.
        if (translators.size() != 2) {
            std::fprintf(stderr, "Error: no translation table for %s\n", language);
            ++failures;
        } else if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "Error: cannot create %s\n", qPrintable(folder));
            ++failures;
        } else {
            failures += render(folder);
        }
        // Also reached after a failure, so the next language does not start with this one's tables
        // on top.
        for (const auto& translator : translators)
            QCoreApplication::removeTranslator(translator.get());
    }
    tidvex::setFormattingLocale(QStringLiteral("en"));
    galleryAppearances() = both;
    return failures;
}
