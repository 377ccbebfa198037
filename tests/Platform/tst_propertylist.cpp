/*
 * Exercises property list parsing from memory and from files, in both the XML and the binary
 * format. Documents made to crash or exhaust a parser must come back as nullopt, while ordinary
 * ones must still give the right values. Helpers build the documents, with sizes and depths placed
 * on either side of the limits. The file test then checks that only regular files of acceptable
 * size reach the parser.
 */
#include <QElapsedTimer>
#include <QtTest>
#include <sys/stat.h>

#include "HostilePlists.h"
#include "Platform/PropertyList.h"
#include "TestSupport.h"

using namespace tidvex;

class TestPropertyList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each would crash libplist (an assertion on the NUL, a stack overflow on the depth) or
    // loop on the cycle: refused before it gets there.
    void hostileDocumentsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // One row per document, named after it, so a failure tells which one got through.
        for (const auto& [name, bytes] : test::hostilePlists())
            QTest::newRow(name.c_str()) << QByteArray::fromStdString(bytes);
    }
    void hostileDocumentsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(plist::fromData(bytes.toStdString()), std::nullopt);
    }

    // The checks let real documents through: strings, keys and nesting well within bounds.
    void ordinaryDocumentsStillParse()
    {
        // A refused document gives an invalid QVariant, so the comparison fails cleanly instead of
        // reading an empty optional.
        auto name = [](const std::optional<QVariant>& v) { return v ? v->toMap().value("CFBundleName") : QVariant(); };
        QCOMPARE(name(plist::fromData(test::xmlDictionary("CFBundleName", "Caf&#233; &amp; Co"))),
                 QVariant(QString("Caf\u00e9 & Co")));
        QCOMPARE(name(plist::fromData(test::binaryDictionary("CFBundleName", "Tool"))), QVariant(QString("Tool")));
        // Both documents should count 199 levels below, although they are built with 200 and 199.
        // The loop counts only arrays that hold an item, so an empty innermost array adds nothing.
        for (const std::string& deep : {test::deepXmlPlist(200), test::deepBinaryPlist(199)}) {
            auto v = plist::fromData(deep);
            QVERIFY(v);
            int depth = 0;
            for (QVariant at = *v; at.typeId() == QMetaType::QVariantList && !at.toList().isEmpty(); at = at.toList()[0])
                ++depth;
            QCOMPARE(depth, 199);
        }
        // A binary array's items, all of them and in order.
        const auto flat = plist::fromData(test::flatBinaryArrayPlist(300));
        QVERIFY(flat);
        const QVariantList items = flat->toList();
        QCOMPARE(items.size(), 300);
        QCOMPARE(items.front(), QVariant(QString("s0")));
        QCOMPARE(items[137], QVariant(QString("s137")));
        QCOMPARE(items.back(), QVariant(QString("s299")));
        // The <array> inside the comment must not count as an open element, and the <a> inside
        // CDATA is text, not a tag.
        const std::string commented = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"-//x//DTD PLIST 1.0//EN\" "
                                      "\"http://x/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><!-- <array> -->"
                                      "<dict><key>CFBundleName</key><string><![CDATA[<a>]]></string></dict></plist>";
        QCOMPARE(name(plist::fromData(commented)), QVariant(QString("<a>")));
        // Attributes are passed over, however many; a value ends at its own quote.
        QCOMPARE(name(plist::fromData(test::attributeFloodPlist(10'000))), QVariant(QString("Flood")));
        // The > inside the value of a does not end the tag, and the double quote inside b is
        // closed by the single quote. A reader that mixes up the quotes would lose the rest of the
        // document.
        QCOMPARE(name(plist::fromData("<plist a=\">\" b='\"'><dict><key>CFBundleName</key><string>Q</string></dict>"
                                      "</plist>")),
                 QVariant(QString("Q")));
    }

    // Our XML reader against the values real documents hold, and the forms it must refuse
    // rather than guess at.
    void xmlValues_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariant>("expected");
        // An invalid QVariant marks the rows that must be refused; xmlValues turns it into the
        // expectation that nothing is returned.
        const QVariant refused;
        QTest::newRow("string with entities")
            << QByteArray("<string>a &lt;&gt;&amp;&quot;&apos; &#x1F600;&#65;</string>")
            << QVariant(QString("a <>&\"' \U0001F600A"));
        QTest::newRow("CDATA and a comment")
            << QByteArray("<string>x<![CDATA[<y>]]><!-- c -->z</string>") << QVariant(QString("x<y>z"));
        // A null QString still makes a valid QVariant, so this row expects a successful parse to
        // an empty string, not a refusal.
        QTest::newRow("empty string") << QByteArray("<string/>") << QVariant(QString());
        QTest::newRow("integer") << QByteArray("<integer> -42 </integer>") << QVariant(qint64(-42));
        QTest::newRow("hex integer") << QByteArray("<integer>0x10</integer>") << QVariant(qint64(16));
        // 2^64 - 1 has all 64 bits set, and the same bits read as a signed number are -1. Values
        // are held as qint64, so large unsigned numbers come out negative.
        QTest::newRow("unsigned 64-bit") << QByteArray("<integer>18446744073709551615</integer>")
                                         << QVariant(qint64(-1));
        QTest::newRow("real") << QByteArray("<real>2.5e1</real>") << QVariant(25.0);
        QTest::newRow("true") << QByteArray("<true/>") << QVariant(true);
        QTest::newRow("false written long") << QByteArray("<false></false>") << QVariant(false);
        // The line breaks and the space around the Base64 text are skipped; aGk= decodes to the
        // two bytes of hi.
        QTest::newRow("data") << QByteArray("<data>\n aGk=\n</data>") << QVariant(QByteArray("hi"));
        QTest::newRow("date") << QByteArray("<date>2001-01-01T00:00:00Z</date>")
                              << QVariant(QDateTime::fromSecsSinceEpoch(978307200, Qt::UTC));
        QTest::newRow("nested") << QByteArray("<dict><key>a</key><array><dict/><array/></array></dict>")
                                << QVariant(QVariantMap{{"a", QVariantList{QVariantMap(), QVariantList()}}});
        // A repeated key is not an error: the later value replaces the earlier one.
        QTest::newRow("last of two equal keys")
            << QByteArray("<dict><key>k</key><string>1</string><key>k</key><string>2</string></dict>")
            << QVariant(QVariantMap{{"k", "2"}});
        QTest::newRow("unknown element") << QByteArray("<dict><key>a</key><blob/></dict>") << refused;
        QTest::newRow("stray text") << QByteArray("<array>x<true/></array>") << refused;
        QTest::newRow("key without value") << QByteArray("<dict><key>a</key></dict>") << refused;
        QTest::newRow("value without key") << QByteArray("<dict><string>a</string></dict>") << refused;
        QTest::newRow("key outside a dictionary") << QByteArray("<array><key>a</key></array>") << refused;
        // XML itself defines only lt, gt, amp, quot and apos; nbsp comes from HTML.
        QTest::newRow("unknown entity") << QByteArray("<string>&nbsp;</string>") << refused;
        // D800 is half of a surrogate pair and no character on its own, so it cannot be stored as
        // text.
        QTest::newRow("surrogate reference") << QByteArray("<string>&#xD800;</string>") << refused;
        QTest::newRow("mismatched end tag") << QByteArray("<array></dict>") << refused;
        QTest::newRow("two values") << QByteArray("<true/><false/>") << refused;
        QTest::newRow("element inside a string") << QByteArray("<string><b/></string>") << refused;
        // The leading 12 is not accepted on its own: the whole text has to be a number.
        QTest::newRow("bad integer") << QByteArray("<integer>12a</integer>") << refused;
        QTest::newRow("bad date") << QByteArray("<date>yesterday</date>") << refused;
        QTest::newRow("< inside an attribute") << QByteArray("<array a='<'></array>") << refused;
    }
    void xmlValues()
    {
        QFETCH(QByteArray, body);
        QFETCH(QVariant, expected);
        // Each body is wrapped in a full document that starts with a UTF-8 byte order mark, so
        // every row also checks that the mark is passed over.
        const std::string document =
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<plist version=\"1.0\">" + body.toStdString() + "</plist>\n";
        const auto parsed = plist::fromData(document);
        // Compared first, so that a refused document is never dereferenced and an accepted one
        // fails the rows that expect a refusal.
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }

    // Both formats stop at the same depth, and the object bound counts what the parser would
    // build: shared references in a binary document count once per use.
    void limitsHoldForBothFormats()
    {
        // 511 is the deepest nesting accepted and 512 the first refused, the same for both
        // formats.
        QVERIFY(plist::fromData(test::deepXmlPlist(511)));
        QVERIFY(plist::fromData(test::deepBinaryPlist(511)));
        QVERIFY(!plist::fromData(test::deepXmlPlist(512)));
        QVERIFY(!plist::fromData(test::deepBinaryPlist(512)));

        const plist::Limits bundle = plist::bundleMetadataLimits();
        // One outer array with 90 uses of an inner array of 90 strings counts as 1 + 90 + 90 * 90
        // = 8,191. The same sum for 999 gives 999,001, far more than the document itself stores,
        // which is why uses are counted and not stored objects.
        const auto shared = plist::fromData(test::sharedReferencesPlist(90), bundle);  // 8,191 objects
        QVERIFY(shared);
        QCOMPARE(shared->toList().size(), 90);
        QCOMPARE(shared->toList()[89].toList()[89], QVariant(QString("x")));
        QVERIFY(!plist::fromData(test::sharedReferencesPlist(999), bundle));  // 999,001 objects

        std::string many = "<plist><array>";
        for (uint64_t i = 0; i < bundle.maxObjects; ++i)
            many += "<true/>";
        // The array is an object too, so maxObjects items plus the array is one over the bound.
        QVERIFY(!plist::fromData(many + "</array></plist>", bundle));
        // Cuts the 7 characters of the last <true/>. That leaves maxObjects - 1 items and the
        // array, exactly the bound, which must pass.
        many.resize(many.size() - 7);
        QVERIFY(plist::fromData(many + "</array></plist>", bundle));
    }

    // Only a regular file is read, without blocking: a FIFO or a device in its place answers
    // absent at once.
    void onlyRegularFilesAreRead()
    {
        test::Fixture fx;
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
        QCOMPARE(::mkfifo(fx.path("fifo.plist").c_str(), 0600), 0);
        fx.symlink("zero.plist", "/dev/zero");
        fx.mkdir("folder.plist");
        // A sparse file reports 100,000,000 bytes without taking up that space, so its size alone
        // has to get it refused.
        fx.sparse("huge.plist", 100'000'000);
        const std::string ok = fx.write("ok.plist", test::xmlDictionary("CFBundleName", "Ok"));
        fx.symlink("link.plist", ok);
        QElapsedTimer timer;
        timer.start();
        for (const char* name : {"fifo.plist", "zero.plist", "folder.plist", "huge.plist", "missing.plist"})
            QVERIFY2(!plist::fromFile(fx.path(name)), name);
        // Covers all five refusals together. A blocked open or an endless read of /dev/zero would
        // go past it.
        QVERIFY(timer.elapsed() < 2000);
        // A link to a regular file is still read, so it is what the link leads to that decides, as
        // with the link to /dev/zero.
        QVERIFY(plist::fromFile(fx.path("link.plist")));
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
