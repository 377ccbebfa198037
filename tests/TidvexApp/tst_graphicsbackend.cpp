/*
 * Checks how a graphics backend is picked and how a render node is detected, without needing a
 * display. Each decide() row hands GraphicsBackend::decide a one-variable environment, a render
 * node flag and a renderer name through lambdas, so the process environment stays untouched. The
 * renderer lambda also records that it ran, so the test can check the cost of a decision as well
 * as its result. renderNodes() tries the directory check on files made in a fixture.
 */
#include <QtTest>
#include <map>

#include "TestSupport.h"
#include "TidvexApp/GraphicsBackend.h"

using namespace tidvex;
using Choice = GraphicsBackend::Choice;

// Lets Choice travel in a QVariant, which addColumn and QFETCH need for a type of our own.
Q_DECLARE_METATYPE(Choice)

class TestGraphicsBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decide_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("renderNode");
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<Choice>("expected");
        QTest::newRow("no render node") << ""
                                        << "" << false << "" << Choice::software;
        QTest::newRow("llvmpipe") << ""
                                  << "" << true << "llvmpipe (LLVM 15.0.6, 256 bits)" << Choice::software;
        QTest::newRow("softpipe") << ""
                                  << "" << true << "softpipe" << Choice::software;
        // An empty renderer name means no context could be made, which counts as software even
        // with a render node.
        QTest::newRow("no context") << ""
                                    << "" << true << "" << Choice::software;
        QTest::newRow("mesa forced to software") << "LIBGL_ALWAYS_SOFTWARE"
                                                 << "1" << true << "Mesa Intel(R) UHD Graphics 620" << Choice::software;
        QTest::newRow("hardware") << ""
                                  << "" << true << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << Choice::hardware;
        // Without a render node the answer would be software, so this row shows that the variable
        // is weighed first.
        QTest::newRow("user chose a backend") << "QT_QUICK_BACKEND"
                                              << "rhi" << false << "" << Choice::userChosen;
        QTest::newRow("user chose an rhi") << "QSG_RHI_BACKEND"
                                           << "opengl" << true << "llvmpipe" << Choice::userChosen;
    }
    void decide()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(bool, renderNode);
        QFETCH(QString, renderer);
        QFETCH(Choice, expected);
        // Rows without a variable store an entry under the empty name, so looking up a real name
        // gives an empty string.
        const std::map<std::string, std::string> environment{{variable.toStdString(), value.toStdString()}};
        bool asked = false;
        const Choice choice = GraphicsBackend::decide(
            [&](const char* name) {
                auto it = environment.find(name);
                return it == environment.end() ? std::string() : it->second;
            },
            renderNode,
            [&] {
                asked = true;
                return renderer.toStdString();
            });
        QCOMPARE(choice, expected);
        // Making a context costs start-up time: only a render node makes it worth asking.
        if (!renderNode)
            QVERIFY(!asked);
    }

    void renderNodes()
    {
        test::Fixture fixture;
        const std::string dri = fixture.mkdir("dri");
        // card0 alone is not enough: the answer turns only once renderD128 joins it in the same
        // directory.
        fixture.file("dri/card0");
        QVERIFY(!GraphicsBackend::hasRenderNode(dri));
        QVERIFY(!GraphicsBackend::hasRenderNode(fixture.path("missing")));
        fixture.file("dri/renderD128");
        QVERIFY(GraphicsBackend::hasRenderNode(dri));
    }
};

QTEST_GUILESS_MAIN(TestGraphicsBackend)
#include "tst_graphicsbackend.moc"
