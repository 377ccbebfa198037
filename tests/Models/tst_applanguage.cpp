/*
 * Pins down the stored codes of the language and search sensitivity settings and how the current
 * language is worked out from them. Language::current() looks at the app's own key first, then at
 * the first entry of the system-style language list, and ends at "system".
 * AppLanguagePreferences::apply() works the other way and writes or removes that list. The tests
 * that need settings build a UserDefaults on a file in a fixture of their own, so no state passes
 * between rows.
 */
#include <QtTest>

#include "Models/AppLanguage.h"
#include "Models/SearchSensitivity.h"
#include "Platform/UserDefaults.h"
#include "TestSupport.h"

using namespace tidvex;

class TestAppLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rawValuesAreExactlyTheSixCodes()
    {
        QStringList raws;
        for (AppLanguage l : Language::allCases()) {
            raws << Language::rawValue(l);
            QCOMPARE(Language::fromRawValue(Language::rawValue(l)), std::optional<AppLanguage>(l));
        }
        QCOMPARE(raws, (QStringList{"system", "en", "ja", "zh-Hans", "zh-Hant", "vi"}));
        // Decoding is exact: case, an underscore, a region suffix and a leading space are each
        // enough to reject a code.
        for (const char* other : {"EN", "zh_Hans", "en-US", "", "fr", " ja"})
            QCOMPARE(Language::fromRawValue(QString::fromLatin1(other)), std::nullopt);
    }

    void currentLanguage_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("appleLanguages");
        QTest::addColumn<QString>("expected");
        // An invalid QVariant stands for "no value"; currentLanguage() still passes it to set().
        const QVariant none;
        QTest::newRow("fresh installation") << none << none << "system";
        QTest::newRow("stored choice wins") << QVariant("ja") << QVariant(QStringList{"vi"}) << "ja";
        QTest::newRow("stored system wins") << QVariant("system") << QVariant(QStringList{"vi"}) << "system";
        QTest::newRow("unknown stored code falls to the list") << QVariant("fr") << QVariant(QStringList{"vi"}) << "vi";
        QTest::newRow("stored non-string falls to the list") << QVariant(true) << QVariant(QStringList{"ja"}) << "ja";
        // fromRawValue() alone rejects the underscore form, so current() has to convert list
        // entries before it decodes them.
        QTest::newRow("underscore read as hyphen") << none << QVariant(QStringList{"zh_Hant", "en"}) << "zh-Hant";
        // "ja" would be a valid choice, but an unknown first entry ends the lookup instead of
        // moving it on to the second.
        QTest::newRow("only the first entry counts") << none << QVariant(QStringList{"fr", "ja"}) << "system";
        QTest::newRow("regional form matches nothing") << none << QVariant(QStringList{"en-US"}) << "system";
        QTest::newRow("empty list") << none << QVariant(QStringList{}) << "system";
        // A bare string is not taken as a list of one, even when it holds a known code.
        QTest::newRow("list of another type") << none << QVariant("ja") << "system";
    }

    void currentLanguage()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, appleLanguages);
        QFETCH(QString, expected);
        // Declared before the settings so that it is destroyed after them; their file path comes
        // from it.
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        defaults.set(Language::appLanguageKey, stored);
        defaults.set(Language::appleLanguagesKey, appleLanguages);
        QCOMPARE(Language::rawValue(Language::current(defaults)), expected);
    }

    void applyWritesOrRemovesTheLanguageList()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        AppLanguagePreferences::apply(AppLanguage::japanese, defaults);
        QCOMPARE(defaults.stringListValue(Language::appleLanguagesKey), std::optional<QStringList>(QStringList{"ja"}));
        // The new choice replaces the list: "ja" from the call before must not remain as a second
        // entry.
        AppLanguagePreferences::apply(AppLanguage::simplifiedChinese, defaults);
        QCOMPARE(defaults.stringListValue(Language::appleLanguagesKey), std::optional<QStringList>(QStringList{"zh-Hans"}));
        AppLanguagePreferences::apply(AppLanguage::system, defaults);
        // A second UserDefaults on the same path does the check, so the answer does not come from
        // the object that apply() changed.
        QVERIFY(!UserDefaults(defaults.filePath()).contains(Language::appleLanguagesKey));
    }

    void sensitivityRawValuesRoundTrip()
    {
        QStringList raws;
        for (SearchSensitivity s : Sensitivity::allCases()) {
            raws << Sensitivity::rawValue(s);
            QCOMPARE(Sensitivity::fromRawValue(Sensitivity::rawValue(s)), std::optional<SearchSensitivity>(s));
        }
        QCOMPARE(raws, (QStringList{"Strict", "Enhanced", "Deep"}));
        QCOMPARE(Sensitivity::fromRawValue("enhanced"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAppLanguage)
#include "tst_applanguage.moc"
