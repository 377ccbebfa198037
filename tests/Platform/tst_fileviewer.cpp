#include <QtTest>

#include "Platform/FileViewer.h"

using namespace tidvex;

class TestFileViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileUrisKeepEveryByte_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("uri");
        QTest::newRow("plain") << QByteArray("/home/u/Movies/a.mov") << "file:///home/u/Movies/a.mov";
        QTest::newRow("space, hash, percent") << QByteArray("/home/u/My #1 100%") << "file:///home/u/My%20%231%20100%25";
        QTest::newRow("UTF-8 name") << QByteArray("/home/u/caf\xc3\xa9") << "file:///home/u/caf%C3%A9";
        QTest::newRow("invalid UTF-8") << QByteArray("/home/u/bad\xff\xfe") << "file:///home/u/bad%FF%FE";
        QTest::newRow("newline") << QByteArray("/home/u/two\nlines") << "file:///home/u/two%0Alines";
    }
    void fileUrisKeepEveryByte()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, uri);
        QCOMPARE(FileViewer::fileUris({path.toStdString()}), QStringList{uri});
        // The file manager gets back exactly the bytes it was given.
        QCOMPARE(QUrl(uri).toLocalFile().toUtf8() == path, !path.contains('\xff'));
        QCOMPARE(QByteArray::fromPercentEncoding(uri.mid(7).toLatin1()), path);
    }

    void showItemsCall()
    {
        const QDBusMessage call = FileViewer::showItemsMessage({"/home/u/a b", "/home/u/c"});
        QCOMPARE(call.type(), QDBusMessage::MethodCallMessage);
        QCOMPARE(call.service(), QString("org.freedesktop.FileManager1"));
        QCOMPARE(call.path(), QString("/org/freedesktop/FileManager1"));
        QCOMPARE(call.interface(), QString("org.freedesktop.FileManager1"));
        QCOMPARE(call.member(), QString("ShowItems"));
        QCOMPARE(call.arguments().size(), 2);
        QCOMPARE(call.arguments().at(0).toStringList(), (QStringList{"file:///home/u/a%20b", "file:///home/u/c"}));
        QCOMPARE(call.arguments().at(1).toString(), QString());  // no startup id
    }
};

QTEST_GUILESS_MAIN(TestFileViewer)
#include "tst_fileviewer.moc"
