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
        auto name = [](const std::optional<QVariant>& v) { return v ? v->toMap().value("CFBundleName") : QVariant(); };
        QCOMPARE(name(plist::fromData(test::xmlDictionary("CFBundleName", "Caf&#233; &amp; Co"))),
                 QVariant(QString("Caf\u00e9 & Co")));
        QCOMPARE(name(plist::fromData(test::binaryDictionary("CFBundleName", "Tool"))), QVariant(QString("Tool")));
        for (const std::string& deep : {test::deepXmlPlist(200), test::deepBinaryPlist(199)}) {
            auto v = plist::fromData(deep);
            QVERIFY(v);
            int depth = 0;
            for (QVariant at = *v; at.typeId() == QMetaType::QVariantList && !at.toList().isEmpty(); at = at.toList()[0])
                ++depth;
            QCOMPARE(depth, 199);
        }
        const std::string commented = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"-//x//DTD PLIST 1.0//EN\" "
                                      "\"http://x/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><!-- <array> -->"
                                      "<dict><key>CFBundleName</key><string><![CDATA[<a>]]></string></dict></plist>";
        QCOMPARE(name(plist::fromData(commented)), QVariant(QString("<a>")));
    }

    // Only a regular file is read, without blocking: a FIFO or a device in its place answers
    // absent at once.
    void onlyRegularFilesAreRead()
    {
        test::Fixture fx;
        QCOMPARE(::mkfifo(fx.path("fifo.plist").c_str(), 0600), 0);
        fx.symlink("zero.plist", "/dev/zero");
        fx.mkdir("folder.plist");
        fx.sparse("huge.plist", 100'000'000);
        const std::string ok = fx.write("ok.plist", test::xmlDictionary("CFBundleName", "Ok"));
        fx.symlink("link.plist", ok);
        QElapsedTimer timer;
        timer.start();
        for (const char* name : {"fifo.plist", "zero.plist", "folder.plist", "huge.plist", "missing.plist"})
            QVERIFY2(!plist::fromFile(fx.path(name)), name);
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(plist::fromFile(fx.path("link.plist")));
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
