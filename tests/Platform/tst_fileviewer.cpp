#include <QSignalSpy>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <string>
#include <sys/stat.h>

#include "Guards.h"
#include "Platform/FileViewer.h"
#include "TestSupport.h"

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

    // No file manager: the folder holding the first item opens instead; when that fails too,
    // the window is told why. A file manager that answers needs nothing more.
    void revealFallsBackToTheFolderThenToAMessage_data()
    {
        QTest::addColumn<QString>("showError");
        QTest::addColumn<QString>("openError");
        QTest::addColumn<int>("folderOpens");
        QTest::addColumn<QString>("message");  // "" = no failure announced
        QTest::newRow("file manager answers") << "" << "" << 0 << "";
        QTest::newRow("no file manager, folder opens")
            << "org.freedesktop.DBus.Error.ServiceUnknown: no FileManager1" << "" << 1 << "";
        QTest::newRow("nothing works")
            << "session bus: not connected" << "xdg-open: no program to open folders was found" << 1
            << "No file manager could show the item, and its folder \u201C/home/u/My Files\u201D could not be "
               "opened: xdg-open: no program to open folders was found";
    }
    void revealFallsBackToTheFolderThenToAMessage()
    {
        QFETCH(QString, showError);
        QFETCH(QString, openError);
        QFETCH(int, folderOpens);
        QFETCH(QString, message);
        std::vector<std::vector<std::string>> shown;
        std::vector<std::string> opened;
        FileViewer::Desktop desktop;
        desktop.showItems = [&](const std::vector<std::string>& paths, FileViewer::Done done) {
            shown.push_back(paths);
            done(showError);
        };
        desktop.openFolder = [&](const std::string& folder, FileViewer::Done done) {
            opened.push_back(folder);
            done(openError);
        };
        QSignalSpy failures(&FileViewer::failures(), &RevealFailures::revealFailed);
        {
            const test::SeamGuard seam(FileViewer::setDesktopForTesting, desktop);
            QVERIFY(FileViewer::revealItems({"/home/u/My Files/report.pdf", "/home/u/other"}));
            QCoreApplication::processEvents();
        }

        QCOMPARE(shown, (std::vector<std::vector<std::string>>{{"/home/u/My Files/report.pdf", "/home/u/other"}}));
        QCOMPARE(opened, std::vector<std::string>(size_t(folderOpens), "/home/u/My Files"));
        QCOMPARE(failures.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(failures.at(0).at(0).toString(), message);
        QVERIFY(!FileViewer::revealItems({}));
    }

    // The folder goes to xdg-open as a file URI; what it says on failure is the reason shown,
    // its exit status when it says nothing, and a missing xdg-open is a failure too.
    void defaultHandlerIsXdgOpen_data()
    {
        QTest::addColumn<QString>("script");  // "" = no xdg-open at all
        QTest::addColumn<QString>("error");
        QTest::newRow("opens") << "echo $$ > \"${0%/*}/pid\"; echo \"$1\" > \"${0%/*}/argument\"; exit 0"
                               << "";
        QTest::newRow("says why") << "echo 'xdg-open: no method available for opening' >&2; exit 3"
                                  << "xdg-open: xdg-open: no method available for opening";
        QTest::newRow("says nothing") << "exit 4" << "xdg-open: the program for folders failed";
        QTest::newRow("missing") << "" << "xdg-open: ";
    }
    void defaultHandlerIsXdgOpen()
    {
        QFETCH(QString, script);
        QFETCH(QString, error);
        test::Fixture fx;
        const std::string bin = fx.mkdir("bin");
        if (!script.isEmpty())
            ::chmod(fx.write("bin/xdg-open", "#!/bin/sh\n" + script.toStdString() + "\n").c_str(), 0755);
        const test::EnvironmentGuard path("PATH", bin);
        FileViewer::Desktop desktop;
        desktop.showItems = [](const std::vector<std::string>&, FileViewer::Done done) { done("no file manager"); };
        const test::SeamGuard seam(FileViewer::setDesktopForTesting, desktop);
        QSignalSpy failures(&FileViewer::failures(), &RevealFailures::revealFailed);
        FileViewer::revealItems({fx.path("a folder/item")});
        if (error.isEmpty()) {
            // The file exists before the shell has written into it: wait for its contents.
            QTRY_COMPARE(test::readFile(fx.path("bin/argument")),
                         FileViewer::fileUri(fx.path("a folder")).toStdString() + "\n");
            // Its exit has been handled once it is reaped (Qt reaps it where it reports the
            // exit); a failure reported there would now be queued, and is delivered here.
            const pid_t pid = pid_t(std::stol(test::readFile(fx.path("bin/pid"))));
            QTRY_VERIFY(::kill(pid, 0) != 0 && errno == ESRCH);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(failures.count(), 0);
        } else {
            QTRY_COMPARE(failures.count(), 1);
            const QString shown = failures.at(0).at(0).toString();
            QVERIFY2(shown.contains(": " + error), qPrintable(shown));
        }
    }
};

QTEST_GUILESS_MAIN(TestFileViewer)
#include "tst_fileviewer.moc"
