/*
 * Pins the exact text that formatFileBytes and formatMemoryBytes give for a byte count. Each slot
 * compares one function with a table of rows. The file rows step units by 1000 and the memory rows
 * by 1024, and many rows sit on a rounding or unit boundary.
 */
#include <QtTest>

#include "Platform/ByteCountFormatter.h"

using namespace tidvex;

class TestByteCountFormatter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileStyle_data()
    {
        // QtTest requires row values to have exactly the column's type, hence the qint64 casts on
        // plain literals.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "Zero KB";
        QTest::newRow("one") << qint64(1) << "1 byte";
        QTest::newRow("bytes") << qint64(999) << "999 bytes";
        QTest::newRow("1 KB") << qint64(1000) << "1 KB";
        // KB values carry no decimals, so 1.5 becomes 2.
        QTest::newRow("KB rounds") << qint64(1500) << "2 KB";
        QTest::newRow("KB upper") << qint64(999'499) << "999 KB";
        // 999.5 KB rounds to 1000 KB, which has to be shown in the next unit; 999'499 above stays
        // below that point.
        QTest::newRow("rounds into MB") << qint64(999'500) << "1 MB";
        QTest::newRow("1 MB") << qint64(1'000'000) << "1 MB";
        QTest::newRow("1.5 MB") << qint64(1'500'000) << "1.5 MB";
        QTest::newRow("MB one decimal") << qint64(1'234'567) << "1.2 MB";
        QTest::newRow("1 GB") << qint64(1'000'000'000) << "1 GB";
        QTest::newRow("1.5 GB") << qint64(1'500'000'000) << "1.5 GB";
        QTest::newRow("GB two decimals") << qint64(1'234'567'890) << "1.23 GB";
        // 999.96 MB at one decimal would read 1000.0 MB, so it moves up to GB.
        QTest::newRow("rounds into GB") << qint64(999'960'000) << "1 GB";
        QTest::newRow("TB") << qint64(2'345'000'000'000) << "2.35 TB";
        QTest::newRow("negative") << qint64(-1'500'000) << "-1.5 MB";
        // This value has no positive counterpart in qint64, so negating it to get the magnitude
        // would overflow. Its size is about 9.22 times 10 to the 18th.
        QTest::newRow("int64 min") << std::numeric_limits<qint64>::min() << "-9.22 EB";
    }
    void fileStyle()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(formatFileBytes(bytes)), text);
    }

    void memoryStyle_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "Zero KB";
        QTest::newRow("999 bytes") << qint64(999) << "999 bytes";
        // 1000 / 1024 is about 0.98, which rounds to 1. KB already starts at 1000 bytes, not at
        // 1024.
        QTest::newRow("1000 rounds to 1 KB") << qint64(1000) << "1 KB";
        QTest::newRow("1 KB") << qint64(1024) << "1 KB";
        QTest::newRow("1 MB") << qint64(1 << 20) << "1 MB";
        QTest::newRow("1.5 GB") << qint64(3) * (1 << 29) << "1.5 GB";
    }
    void memoryStyle()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(formatMemoryBytes(bytes)), text);
    }
};

QTEST_GUILESS_MAIN(TestByteCountFormatter)
#include "tst_bytecountformatter.moc"
