// The interface language: which table a launch takes, the window's texts in each offered
// language, and English's plural forms.
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Guards.h"
#include "Models/AppLanguage.h"
#include "Models/ScheduleConfig.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/FileViewer.h"
#include "Platform/Localization.h"
#include "Platform/UserDefaults.h"
#include "TestSupport.h"
#include "TidvexApp/TidvexApp.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CategoryDetailViewModel.h"
#include "ViewModels/Cleaning/CategoryResultsModel.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Cleaning/DashboardViewModel.h"
#include "ViewModels/Settings/GeneralSettingsViewModel.h"

// The views are linked in as a static QML plugin. This reference keeps the linker from dropping
// it, and without it the engine could not load the module's types.
Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

namespace {

// Every item below `root` whose "text" (or "title") property reads `text`.
void collectTexts(QObject* root, QStringList& out)
{
    // An absent property gives an invalid QVariant and some items have a "text" that is not a
    // string, so the type is checked before the value is taken. An object with both properties
    // adds two entries.
    for (const char* property : {"text", "title"}) {
        const QVariant value = root->property(property);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            out << value.toString();
    }
    // Children are followed through the visual tree, whatever their own visibility, so a text in
    // the list proves that an item holds it, not that it can be seen.
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            collectTexts(child, out);
}

// Takes the texts of visible Quick windows only, read afresh at each call. A list taken before a
// window or popup opens does not gain its texts later.
QStringList textsOfAllWindows()
{
    QStringList out;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
            collectTexts(quick->contentItem(), out);
    return out;
}

// By object name, through both the object tree and the visual tree (a popup's contents
// hang below the window's overlay).
QObject* findIn(QObject* root, const QString& name)
{
    // Depth first, with the root itself tried before its children, so when a name occurs twice the
    // first one met is returned.
    if (root->objectName() == name)
        return root;
    for (QObject* child : root->children())
        if (QObject* found = findIn(child, name))
            return found;
    // An item's visual parent can differ from its QObject parent, so neither walk alone reaches
    // everything. Items in both trees are visited twice, which costs time but does not change the
    // result.
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QObject* found = findIn(child, name))
                return found;
    return nullptr;
}

// Hidden windows are searched too, unlike in textsOfAllWindows(), so callers must check visibility
// themselves where it matters. Returns null when nothing has the name, which lets QTRY_VERIFY poll
// it.
QObject* findObject(const QString& name)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (QObject* found = findIn(window, name))
            return found;
        // The window's own QObject tree was searched first; this adds items that hang only in the
        // visual tree below its content item.
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            if (QObject* found = findIn(quick->contentItem(), name))
                return found;
    }
    return nullptr;
}

// Settings with nothing stored leave the choice to the desktop list, so the single en_US entry
// selects the English table whatever the machine's real locale is.
void installEnglish()
{
    test::Fixture fx;
    UserDefaults none(QString::fromStdString(fx.path("defaults.json")));
    TidvexApp::installInterfaceTranslator(none, {QStringLiteral("en_US.UTF-8")});
}

}  // namespace

// The installed translator and the default QLocale belong to the whole process, so every test here
// shares them. English is the resting state: it is installed before the first test and again after
// each row, and tests that need another language install it themselves.
class TestInterfaceLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The fresh standard defaults come first, so that settings of the user running the tests are
    // out of the way before any language is installed.
    void initTestCase()
    {
        test::useFreshStandardDefaults(QStringLiteral("interface-language"));
        installEnglish();
    }
    // Qt Test runs this after every data row, failed ones included, so a row that stops halfway in
    // Japanese cannot leak into the next.
    void cleanup() { installEnglish(); }

    // Codes come both as language tags with hyphens and as desktop locales with underscores, an
    // encoding and a modifier. An empty table means that the language is not offered; falling back
    // to English is left to the launch, tested further down.
    void tableOfALanguageCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("table");
        QTest::newRow("ja") << "ja" << "ja";
        QTest::newRow("desktop locale") << "ja_JP.UTF-8" << "ja";
        QTest::newRow("zh-Hans") << "zh-Hans" << "zh_Hans";
        QTest::newRow("zh-Hant") << "zh-Hant" << "zh_Hant";
        QTest::newRow("script and region") << "zh_Hant_TW" << "zh_Hant";
        // Hong Kong alone would select zh_Hant, as a row below shows, but the written script Hans
        // decides here.
        QTest::newRow("script wins over region") << "zh-Hans-HK" << "zh_Hans";
        QTest::newRow("Taiwan") << "zh-TW" << "zh_Hant";
        QTest::newRow("Hong Kong") << "zh_HK.UTF-8" << "zh_Hant";
        QTest::newRow("mainland") << "zh_CN.UTF-8" << "zh_Hans";
        // With neither script nor region to go by, Chinese falls to the simplified table.
        QTest::newRow("bare Chinese") << "zh" << "zh_Hans";
        QTest::newRow("vi-VN") << "vi-VN" << "vi";
        // The region, encoding and modifier are all ignored, leaving "en".
        QTest::newRow("British English") << "en_GB.UTF-8@euro" << "en";
        QTest::newRow("not offered") << "fr_FR.UTF-8" << "";
        QTest::newRow("C locale") << "C.UTF-8" << "";
        QTest::newRow("empty") << "" << "";
    }
    void tableOfALanguageCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, table);
        QCOMPARE(Language::tableName(code), table);
    }

    // Three sources compete: the stored choice, the stored language list and the desktop's
    // languages. The expected locale is checked apart from the table because a desktop entry keeps
    // its region, as in ja_JP, while a stored choice gives just the language or script.
    void launchTakesTheChoiceThenTheDesktop_data()
    {
        QTest::addColumn<QString>("stored");           // settings.general.appLanguage ("" absent)
        QTest::addColumn<QStringList>("appleLanguages");  // empty: absent
        QTest::addColumn<QStringList>("desktop");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("locale");
        QTest::newRow("fresh install, Japanese desktop")
            << "" << QStringList() << QStringList{"ja_JP.UTF-8"} << "ja" << "ja_JP";
        // fr_FR has no table and is passed over; vi_VN.UTF-8 is the next entry and wins over the
        // later ja. Its locale keeps the region and loses the encoding, giving vi_VN.
        QTest::newRow("first desktop language with a table")
            << "" << QStringList() << QStringList{"fr_FR", "vi_VN.UTF-8", "ja"} << "vi" << "vi_VN";
        QTest::newRow("nothing offered") << "" << QStringList() << QStringList{"de_DE.UTF-8"} << "en" << "en";
        QTest::newRow("no desktop language") << "" << QStringList() << QStringList() << "en" << "en";
        QTest::newRow("choice beats desktop")
            << "zh-Hant" << QStringList{"zh-Hant"} << QStringList{"ja_JP.UTF-8"} << "zh_Hant" << "zh_Hant";
        QTest::newRow("English chosen on a Japanese desktop")
            << "en" << QStringList{"en"} << QStringList{"ja_JP.UTF-8"} << "en" << "en";
        // With no stored choice the language list still beats the desktop's en_US. The region TW
        // is dropped from the locale here, leaving zh_Hant.
        QTest::newRow("list with region, written with underscores")
            << "" << QStringList{"zh_Hant_TW"} << QStringList{"en_US"} << "zh_Hant" << "zh_Hant";
        QTest::newRow("list with a region code") << "system" << QStringList{"zh-TW"} << QStringList() << "zh_Hant"
                                                 << "zh_Hant";
        // "system" is no language of its own: with no list stored, the desktop decides just as on
        // a fresh install.
        QTest::newRow("System Default") << "system" << QStringList() << QStringList{"vi"} << "vi" << "vi";
        // A stored code that is not offered is treated as no choice, not as a reason to fall back
        // to English.
        QTest::newRow("unknown stored code") << "fr" << QStringList() << QStringList{"ja"} << "ja" << "ja";
    }
    void launchTakesTheChoiceThenTheDesktop()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, appleLanguages);
        QFETCH(QStringList, desktop);
        QFETCH(QString, table);
        QFETCH(QString, locale);
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        // An empty column leaves the key out of the settings altogether, which is the state of a
        // fresh install, and differs from storing an empty value.
        if (!stored.isEmpty())
            defaults.set(QString::fromLatin1(Language::appLanguageKey), stored);
        if (!appleLanguages.isEmpty())
            defaults.set(QString::fromLatin1(Language::appleLanguagesKey), appleLanguages);
        const Language::InterfaceLanguage language = Language::interfaceLanguage(defaults, desktop);
        QCOMPARE(language.table, table);
        QCOMPARE(language.locale, locale);
    }

    void desktopLanguagesReadLanguageThenTheMessagesLocale()
    {
        // The LANGUAGE list is split at its colons and comes first, in order. The messages locale
        // follows as one entry: LC_ALL would outrank it and is kept out, and LC_MESSAGES outranks
        // LANG, so en_US.UTF-8 must not appear in the result.
        const test::EnvironmentGuard language("LANGUAGE", "vi:ja_JP");
        const test::EnvironmentGuard all("LC_ALL", std::nullopt);
        const test::EnvironmentGuard messages("LC_MESSAGES", "zh_TW.UTF-8");
        const test::EnvironmentGuard lang("LANG", "en_US.UTF-8");
        const QStringList languages = Language::systemLanguages();
        QCOMPARE(languages, (QStringList{"vi", "ja_JP", "zh_TW.UTF-8"}));
    }

    // Choosing a language in Settings and relaunching (a new launch reading the same
    // settings) brings the interface, its dates and its relative dates back in it.
    void relaunchComesBackInTheChosenLanguage()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        GeneralSettingsViewModel::Dependencies d;
        d.defaults = &defaults;
        GeneralSettingsViewModel settings(d);
        settings.chooseLanguage(QStringLiteral("ja"));
        QVERIFY(settings.languageNeedsRelaunch());

        // The desktop is given as English, so Japanese can only come from the choice just stored
        // in these settings.
        QVERIFY(TidvexApp::installInterfaceTranslator(defaults, {QStringLiteral("en_US.UTF-8")}));
        QCOMPARE(Tidvex::tr("Smart Scan"), QStringLiteral("スマートスキャン"));
        QCOMPARE(QString::fromStdString(formatFileBytes(706)), QStringLiteral("706 バイト"));
        QCOMPARE(FileViewer::failureMessage("/data/x", QStringLiteral("boom")),
                 QStringLiteral("ファイルマネージャで項目を表示できず、フォルダ「/data/x」も開けませんでした: boom"));
        QCOMPARE(QLocale().language(), QLocale::Japanese);
        ScheduleConfig config;
        const Date now = std::chrono::system_clock::now();
        // 49 hours is two days and one hour, so the text reads two days without sitting right on
        // the 48-hour boundary.
        config.lastRunDate = now - std::chrono::hours(49);
        QCOMPARE(config.formattedLastRun(now), QStringLiteral("2 日前"));
        // A config that has never run has no date to format and gives the translated "Never".
        QCOMPARE(ScheduleConfig().formattedLastRun(now), Tidvex::tr("Never"));

        settings.chooseLanguage(QStringLiteral("vi"));
        // Installing again in the same process must replace the Japanese translator. The desktop
        // is now Japanese, so a choice that was not read would show up as Japanese text.
        QVERIFY(TidvexApp::installInterfaceTranslator(defaults, {QStringLiteral("ja_JP.UTF-8")}));
        QCOMPARE(Tidvex::tr("Smart Scan"), QStringLiteral("Quét thông minh"));
        QCOMPARE(QLocale().language(), QLocale::Vietnamese);

        // Going back to "system" must also undo the earlier choice: zh_TW from the desktop then
        // leads to the traditional Chinese table.
        settings.chooseLanguage(QStringLiteral("system"));
        QVERIFY(TidvexApp::installInterfaceTranslator(defaults, {QStringLiteral("zh_TW.UTF-8")}));
        QCOMPARE(Tidvex::tr("Smart Scan"), QStringLiteral("智慧型掃描"));
    }

    // The test reads the expected texts by position, so each row must keep the order given at the
    // column and hold all seven entries.
    void windowShowsTheTablesTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");  // headline, button, free-of, alert, OK, tab, row
        QTest::newRow("ja") << "ja"
                            << QStringList{"ストレージ", "スマートスキャン", "使用済み", "項目を表示できませんでした",
                                           "OK", "一般", "ログイン時に Tidvex を起動"};
        QTest::newRow("zh-Hans") << "zh-Hans"
                                 << QStringList{"存储空间", "智能扫描", "已使用", "无法显示该项目", "好", "通用",
                                                "登录时启动 Tidvex"};
        QTest::newRow("zh-Hant") << "zh-Hant"
                                 << QStringList{"儲存空間", "智慧型掃描", "已使用", "無法顯示該項目", "好", "一般",
                                                "登入時啟動 Tidvex"};
        QTest::newRow("vi") << "vi"
                            << QStringList{"DUNG LƯỢNG", "Quét thông minh", "ĐÃ DÙNG", "Không thể hiển thị mục",
                                           "OK", "Chung", "Mở Tidvex khi đăng nhập"};
        QTest::newRow("en") << "en"
                            << QStringList{"STORAGE", "Smart Scan", "USED", "Could Not Reveal the Item", "OK",
                                           "General", "Launch Tidvex at login"};
    }
    void windowShowsTheTablesTexts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        test::StoreHarness h;
        // The result of fromRawValue is dereferenced unchecked, so a row's language must be a code
        // it knows.
        AppLanguagePreferences::apply(*Language::fromRawValue(language), h.defaults);
        h.defaults.set(QString::fromLatin1(Language::appLanguageKey), language);
        // The translator has to be in place before the QML loads, because bindings look up their
        // texts when they are first evaluated and nothing here asks the engine to retranslate.
        QVERIFY(TidvexApp::installInterfaceTranslator(h.defaults, {QStringLiteral("en_US.UTF-8")}));
        h.defaults.set(QStringLiteral("Tidvex.OnboardingComplete"), true);
        auto store = h.make(false);
        TidvexApp app(h.defaults, store.get());

        // Declared after the app and the store, so it is destroyed before them and the QML objects
        // never outlive the application object they are bound to.
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties({{QStringLiteral("application"), QVariant::fromValue<QObject*>(&app)}});
        engine.load(QUrl(QStringLiteral("qrc:/Tidvex/Views/AppWindow.qml")));
        // A QML file that fails to load leaves no root object, so this stops the test before
        // constFirst() is called on an empty list.
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The dashboard: its headline, the Smart Scan button and the ring's caption.
        QTRY_VERIFY(findObject(QStringLiteral("smartScanButton")));
        QCOMPARE(findObject(QStringLiteral("smartScanButton"))->property("text").toString(), expected[1]);
        QStringList texts = textsOfAllWindows();
        QVERIFY2(texts.contains(expected[0]), qPrintable(texts.join(" | ")));
        QVERIFY2(texts.contains(expected[2]), qPrintable(texts.join(" | ")));

        // An alert: its title and its button.
        Q_EMIT app.revealFailed(QStringLiteral("/some/path: No such file or directory"));
        // Looked up once without waiting, so the alert must already exist as an object while
        // closed; only its becoming visible is polled.
        QObject* alert = findObject(QStringLiteral("revealFailure"));
        QVERIFY(alert);
        QTRY_VERIFY(alert->property("visible").toBool());
        QCOMPARE(alert->property("title").toString(), expected[3]);
        QTRY_VERIFY(textsOfAllWindows().contains(expected[3]));
        QObject* ok = nullptr;
        // The lookup sits inside the polled expression, so each try assigns ok again until the
        // button exists. The object name keeps the English "OK" in every language, while the text
        // compared next is translated, for example "好" in Chinese.
        QTRY_VERIFY((ok = findObject(QStringLiteral("alertButton:OK"))));
        QCOMPARE(ok->property("text").toString(), expected[4]);
        // Called by name because the alert is known here only as a QObject.
        QMetaObject::invokeMethod(alert, "close");

        // The Settings window: the General tab's title and its first row.
        app.showSettingsWindow();
        QTRY_VERIFY(textsOfAllWindows().contains(expected[5]));
        // Collected again, since the earlier list was taken before the Settings window opened.
        texts = textsOfAllWindows();
        QVERIFY2(texts.contains(expected[6]), qPrintable(texts.join(" | ")));
    }

    // English carries the plural forms of every counted text: the table, then the numbers.
    void englishCountsReadCorrectly_data()
    {
        // The texts are computed while the rows are built, not in the test function, so English
        // must already be installed at this point. The cleanup after the previous test, or
        // initTestCase when this test runs alone, sees to that.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("items, 1") << CategoryResultsModel::itemsCountText(1) << "1 item";
        QTest::newRow("items, 2") << CategoryResultsModel::itemsCountText(2) << "2 items";
        QTest::newRow("items, 0") << CategoryResultsModel::itemsCountText(0) << "0 items";
        QTest::newRow("clean 1") << CategoryDetailViewModel::cleanItemsText(1) << "Clean 1 item";
        QTest::newRow("clean 3") << CategoryDetailViewModel::cleanItemsText(3) << "Clean 3 items";
        // File sizes count in thousands, so 2000 bytes read as exactly 2 KB.
        QTest::newRow("items and size") << CategoryDetailViewModel::itemsAndSizeText(1, 2000)
                                        << QString::fromUtf8("1 item · 2 KB");
        // Picks the "delta" text of the second card. Should the card or the key be absent, the
        // lookups yield an empty string and the row fails on comparison instead of crashing.
        const auto junkDelta = [](qint64 categories) {
            const QVariantList cards = DashboardViewModel::statCards(100'000, 50'000, 50'000, 10'000, int(categories), 3, 0);
            return cards.value(1).toMap().value(QStringLiteral("delta")).toString();
        };
        QTest::newRow("zero bytes") << QString::fromStdString(formatFileBytes(0)) << "Zero KB";
        QTest::newRow("1 byte") << QString::fromStdString(formatFileBytes(1)) << "1 byte";
        QTest::newRow("706 bytes") << QString::fromStdString(formatFileBytes(706)) << "706 bytes";
        // Minus one takes the singular as well, so the sign does not affect the plural form.
        QTest::newRow("-1 byte") << QString::fromStdString(formatMemoryBytes(-1)) << "-1 byte";
        QTest::newRow("across 1") << junkDelta(1) << "across 1 category";
        QTest::newRow("across 4") << junkDelta(4) << "across 4 categories";
        // The count is used twice: pluralCount(n) selects the plural form, then the arguments fill
        // the placeholders. For n = 1 the key "Remove %lld files (%@)" becomes "Remove %lld file
        // (%@)", and then "Remove 1 file (3 KB)". Both counts must agree, or the noun would not
        // match its number.
        const auto counted = [](const char* key, qint64 n, const QVariantList& arguments) {
            return format(Tidvex::tr(key, nullptr, pluralCount(n)), arguments);
        };
        QTest::newRow("remove 1 file") << counted("Remove %lld files (%@)", 1, {1, "3 KB"}) << "Remove 1 file (3 KB)";
        QTest::newRow("remove 2 files") << counted("Remove %lld files (%@)", 2, {2, "3 KB"}) << "Remove 2 files (3 KB)";
        QTest::newRow("files older than 1")
            << counted("Files older than: %lld months", 1, {1}) << "Files older than: 1 month";
        // The verb changes along with the noun, so the table holds whole sentences for each form.
        QTest::newRow("need access, 1") << counted("%lld item(s) need Full Disk Access", 1, {1})
                                        << "1 item needs Full Disk Access";
        QTest::newRow("need access, 5") << counted("%lld item(s) need Full Disk Access", 5, {5})
                                        << "5 items need Full Disk Access";
        QTest::newRow("delete 1") << counted("Delete %lld item(s) permanently?", 1, {1})
                                  << "Delete 1 item permanently?";
        QTest::newRow("checking 1") << counted("Checking %lld locations...", 1, {1}) << "Checking 1 location...";
        QTest::newRow("blocked 2") << counted("%lld blocked path(s)", 2, {2}) << "2 blocked paths";
        // The QML's own lookups.
        QJSEngine js;
        // A bare QJSEngine has no qsTranslate; without this extension each expression would
        // evaluate to an error, and its message would be compared as the text.
        js.installExtensions(QJSEngine::TranslationExtension);
        const auto qml = [&js](const QString& expression) { return js.evaluate(expression).toString(); };
        // The last argument only selects the plural form. qsTranslate does not fill %d or %@, so
        // both remain in the expected text.
        QTest::newRow("move 1 item") << qml(R"(qsTranslate("Tidvex", "Move %d items (%@) to the Trash?", "", 1))")
                                     << "Move %d item (%@) to the Trash?";
        QTest::newRow("move 2 items") << qml(R"(qsTranslate("Tidvex", "Move %d items (%@) to the Trash?", "", 2))")
                                      << "Move %d items (%@) to the Trash?";
        QTest::newRow("1 smaller item") << qml(R"(qsTranslate("Tidvex", "%d smaller items", "", 1))")
                                        << "%d smaller item";
    }
    void englishCountsReadCorrectly()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Compares strings made earlier in the data function, so a failure here points to the
        // table or the formatter that the row called.
        QCOMPARE(text, expected);
    }
};

// The windows need a GUI application object, which QTEST_MAIN creates when the GUI module is
// linked.
QTEST_MAIN(TestInterfaceLanguage)
#include "tst_interfacelanguage.moc"
