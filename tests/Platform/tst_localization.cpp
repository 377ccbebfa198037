/*
 * Checks how tidvex::format fills printf-like and %@ placeholders from a list of variants,
 * including positional ones and lists that are too short.
 */
#include <QtTest>

#include "Platform/Localization.h"

using namespace tidvex;

class TestLocalization : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("count") << "%lld items" << QVariantList{qint64(12)} << "12 items";
        QTest::newRow("text and count") << "Uninstalling %@: %lld file(s)" << QVariantList{"Notes", 3}
                                        << "Uninstalling Notes: 3 file(s)";
        QTest::newRow("percent sign") << "%lld%% used" << QVariantList{29} << "29% used";
        QTest::newRow("positional") << "%2$@ then %1$@" << QVariantList{"a", "b"} << "b then a";
        // A placeholder without an argument becomes empty text; it is neither left in place nor an
        // error.
        QTest::newRow("missing argument") << "Found %@." << QVariantList{} << "Found .";
        QTest::newRow("lone percent") << "100%" << QVariantList{} << "100%";
        // Inserted text is not scanned again, so the "%d" from the first argument stays and 5 goes
        // to the pattern's own %d.
        QTest::newRow("argument with placeholder text") << "%@ and %d" << QVariantList{"%d", 5} << "%d and 5";
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        // Qualified because the slot of the same name hides the function inside this class.
        QCOMPARE(tidvex::format(pattern, args), expected);
    }
};

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
