// Every text of the main screens fits its place in every offered language, at the main
// window's default and minimum content sizes (the Settings window and the onboarding at
// their fixed sizes): no text wider than its box unless it elides or wraps, none drawn past
// the window, its card or a clipping parent, and no two controls of a screen on top of one
// another. Offscreen, reduce motion on, on a store built on fakes.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Platform/Localization.h"
#include "QuickItemSearch.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"
#include "ViewModels/Uninstall/UninstallStore.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;
using namespace tidvex::test;
using C = CleaningCategory;

namespace {

constexpr int64_t MB = 1000 * 1000;

// The table of `language` over the English plural forms, as a launch in that language has it.
class Language {
public:
    explicit Language(const QString& language)
    {
        const QStringList tables = language == "en" ? QStringList{"en"} : QStringList{"en", language};
        for (const QString& name : tables) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QStringLiteral(":/i18n/tidvex_%1.qm").arg(name))) {
                QCoreApplication::installTranslator(translator.get());
                m_installed.push_back(std::move(translator));
            }
        }
        setFormattingLocale(language);
    }
    ~Language()
    {
        for (const auto& translator : m_installed)
            QCoreApplication::removeTranslator(translator.get());
        setFormattingLocale(QStringLiteral("en"));
    }
    int tables() const { return int(m_installed.size()); }

private:
    std::vector<std::unique_ptr<QTranslator>> m_installed;
};

bool isType(const QObject* object, const char* qmlType)
{
    return QString::fromLatin1(object->metaObject()->className()).startsWith(QLatin1String(qmlType));
}

bool inheritsAny(const QObject* object, std::initializer_list<const char*> classes)
{
    for (const char* c : classes)
        if (object->inherits(c))
            return true;
    return false;
}

QString describe(const QQuickItem* item)
{
    const QString text = item->property("text").toString().simplified();
    return QStringLiteral("\u201C%1\u201D%2")
        .arg(text.left(40), item->objectName().isEmpty() ? QString() : " (" + item->objectName() + ")");
}

// The window rectangle of the part of `text` that holds glyphs.
QRectF paintedRect(QQuickItem* text)
{
    const qreal width = text->width();
    const qreal painted = std::min(text->property("contentWidth").toReal(), width);
    const int alignment = text->property("effectiveHorizontalAlignment").toInt();
    qreal left = 0;
    if (alignment & Qt::AlignRight)
        left = width - painted;
    else if (alignment & Qt::AlignHCenter)
        left = (width - painted) / 2;
    return text->mapRectToScene(QRectF(left, 0, painted, text->height()));
}

// How much smaller than its size a card's text may be set before it takes a second line
// (as the sidebar's labels).
constexpr int cardTextGive = 2;

// The lines of `text` set at `pixelSize` in its width.
QStringList laidOutLines(const QQuickItem* text, int pixelSize)
{
    QFont font = text->property("font").value<QFont>();
    font.setPixelSize(pixelSize);
    const QString shown = text->property("text").toString();
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapMode(text->property("wrapMode").toInt()));
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(text->width());
        lines << shown.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// The first line break of `lines` that falls inside a word, as "before|after"; empty when
// every line starts a word.
QString breakInsideWord(const QStringList& lines)
{
    const QString whole = lines.join(QString());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, whole);
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        start += lines[i].size();
        words.setPosition(start);
        if (!words.isAtBoundary())
            return lines[i].trimmed() + u'|' + lines[i + 1].trimmed();
    }
    return {};
}

struct Walk {
    QQuickItem* root = nullptr;
    QStringList faults;
    std::vector<QQuickItem*> controls;
    std::vector<std::pair<QQuickItem*, QRectF>> paintedTexts;
    int texts = 0;
    int badges = 0;

    void visit(QQuickItem* item, QList<QQuickItem*> bounds)
    {
        if (!item->isVisible() || item->opacity() <= 0.01 || item->width() <= 0 || item->height() <= 0)
            return;
        // Cards, clipping parents, buttons and tabs bound what is inside them.
        if (item != root && (item->clip() || isType(item, "CardSurface") || item->inherits("QQuickAbstractButton") ||
                             item->objectName().endsWith(QLatin1String("Tab"))))
            bounds.append(item);
        if (item->inherits("QQuickText"))
            checkText(item, bounds);
        // A field that only shows a value (a picker's choice) cuts it without an ellipsis.
        if (item->inherits("QQuickTextInput") && (item->property("readOnly").toBool() || !item->isEnabled()) &&
            item->property("contentWidth").toReal() > textWidth(item) + 0.5)
            faults << QStringLiteral("%1 is cut").arg(describe(item));
        // A picker has room for each of its choices, not only the one it shows now.
        if (item->inherits("QQuickComboBox"))
            checkChoices(item);
        if (inheritsAny(item, {"QQuickAbstractButton", "QQuickTextField", "QQuickComboBox", "QQuickSpinBox"}))
            controls.push_back(item);
        for (QQuickItem* child : item->childItems())
            visit(child, bounds);
    }

    // The width a text field leaves its text, inside its own padding.
    static qreal textWidth(const QQuickItem* input)
    {
        return input->width() - input->property("leftPadding").toReal() - input->property("rightPadding").toReal();
    }

    void checkChoices(QQuickItem* comboBox)
    {
        auto* field = comboBox->property("contentItem").value<QQuickItem*>();
        if (!field || !field->inherits("QQuickTextInput"))
            return;
        const QFontMetricsF metrics(field->property("font").value<QFont>());
        const int count = comboBox->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QString choice;
            QMetaObject::invokeMethod(comboBox, "textAt", Q_RETURN_ARG(QString, choice), Q_ARG(int, i));
            if (metrics.horizontalAdvance(choice) > textWidth(field) + 0.5)
                faults << QStringLiteral("\u201C%1\u201D is cut in %2").arg(choice, describe(comboBox));
        }
    }

    void checkText(QQuickItem* text, const QList<QQuickItem*>& bounds)
    {
        if (text->property("text").toString().trimmed().isEmpty())
            return;
        ++texts;
        // A sidebar row holds its label on one line beside its size or count.
        if (text->objectName() == QLatin1String("navLabel") && text->property("lineCount").toInt() > 1)
            faults << QStringLiteral("%1 takes %2 lines").arg(describe(text)).arg(text->property("lineCount").toInt());
        if (text->objectName() == QLatin1String("badge"))
            ++badges;
        for (const QQuickItem* up = text->parentItem(); up; up = up->parentItem())
            if (isType(up, "StatCard")) {
                checkCardText(text);
                break;
            }
        const qreal contentWidth = text->property("contentWidth").toReal();
        const bool elides = text->property("elide").toInt() != Qt::ElideNone;
        const bool wraps = text->property("wrapMode").toInt() != 0;
        // A translation is never cut: where it is long the layout gives way. Names and
        // paths (the user's, shortened in the middle) may be.
        if (text->property("truncated").toBool() && text->property("elide").toInt() != Qt::ElideMiddle)
            faults << QStringLiteral("%1 is cut short").arg(describe(text));
        if (!elides && contentWidth > text->width() + 0.5)
            faults << QStringLiteral("%1 needs %2 of %3")
                          .arg(describe(text))
                          .arg(contentWidth, 0, 'f', 1)
                          .arg(text->width(), 0, 'f', 1);
        if (!elides && !wraps && text->property("lineCount").toInt() == 1 &&
            text->property("contentHeight").toReal() > text->height() + 1)
            faults << QStringLiteral("%1 is cut at the bottom").arg(describe(text));
        const QRectF painted = paintedRect(text);
        // No two texts drawn over one another.
        for (const auto& [other, rect] : paintedTexts)
            if (!other->isAncestorOf(text) &&
                rect.adjusted(0.5, 0.5, -0.5, -0.5).intersects(painted.adjusted(0.5, 0.5, -0.5, -0.5)))
                faults << QStringLiteral("%1 is drawn over %2").arg(describe(text), describe(other));
        paintedTexts.emplace_back(text, painted);
        const QRectF window = root->mapRectToScene(QRectF(0, 0, root->width(), root->height()));
        if (painted.left() < window.left() - 0.5 || painted.right() > window.right() + 0.5)
            faults << QStringLiteral("%1 runs past the window").arg(describe(text));
        for (QQuickItem* bound : bounds) {
            const QRectF box = bound->mapRectToScene(QRectF(0, 0, bound->width(), bound->height()));
            if (painted.left() < box.left() - 0.5 || painted.right() > box.right() + 0.5) {
                faults << QStringLiteral("%1 is drawn outside %2")
                              .arg(describe(text), bound->objectName().isEmpty()
                                                       ? QString::fromLatin1(bound->metaObject()->className())
                                                       : bound->objectName());
                break;
            }
        }
    }

    // A text of a dashboard card is set smaller before it takes a second line, and a line
    // never ends inside a word.
    void checkCardText(QQuickItem* text)
    {
        const int lineCount = text->property("lineCount").toInt();
        if (lineCount < 2)
            return;
        const int size = text->property("font").value<QFont>().pixelSize();
        if (laidOutLines(text, size - cardTextGive).size() == 1)
            faults << QStringLiteral("%1 takes %2 lines, though it fits one at %3 points")
                          .arg(describe(text))
                          .arg(lineCount)
                          .arg(size - cardTextGive);
        // A text that shrinks to fit its width wraps only at its smallest size.
        const bool fixedSize = text->property("fontSizeMode").toInt() == 0;
        const QStringList lines = laidOutLines(text, fixedSize ? size : text->property("minimumPixelSize").toInt());
        if (lines.size() != lineCount)
            faults << QStringLiteral("%1: its %2 lines cannot be told").arg(describe(text)).arg(lineCount);
        else if (const QString broken = breakInsideWord(lines); !broken.isEmpty())
            faults << QStringLiteral("%1 breaks a word: %2").arg(describe(text), broken);
    }

    // No two controls (neither inside the other) on top of one another.
    void checkOverlaps()
    {
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                QQuickItem* a = controls[i];
                QQuickItem* b = controls[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                const QRectF ra =
                    a->mapRectToScene(QRectF(0, 0, a->width(), a->height())).adjusted(0.5, 0.5, -0.5, -0.5);
                const QRectF rb =
                    b->mapRectToScene(QRectF(0, 0, b->width(), b->height())).adjusted(0.5, 0.5, -0.5, -0.5);
                if (ra.intersects(rb))
                    faults << QStringLiteral("%1 overlaps %2").arg(describe(a), describe(b));
            }
        }
    }
};

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One window and engine for the rows of a language: each row makes its screen anew from the
// engine's compiled component, on a store of its own, so only the loading is shared. A new
// language gets a new engine, since a screen may keep texts translated when it was made.
class Stage {
public:
    explicit Stage(const QString& language) : m_language(language) { m_engine.addImportPath(QStringLiteral("qrc:/")); }

    const QString& language() const { return m_language; }

    QQuickWindow& window() { return m_window; }

    // A new root item of `source` in the window, sized to `size`; null with the errors in
    // `error` when it cannot be made.
    std::unique_ptr<QQuickItem> show(const QString& source, const QVariantMap& properties, QSize size, QString* error)
    {
        auto& component = m_components[source];
        if (!component)
            component = std::make_unique<QQmlComponent>(&m_engine, QUrl(source));
        if (!component->isReady()) {
            *error = component->errorString();
            return nullptr;
        }
        std::unique_ptr<QObject> object(component->createWithInitialProperties(properties));
        auto* item = qobject_cast<QQuickItem*>(object.get());
        if (!item) {
            *error = component->errorString();
            return nullptr;
        }
        object.release();
        m_window.resize(size);
        item->setSize(size);
        item->setParentItem(m_window.contentItem());
        m_window.show();
        return std::unique_ptr<QQuickItem>(item);
    }

    // Frames until one leaves nothing to lay out. Layouts run in the render loop before a
    // frame, and some follow a change only on the next one (an implicit size that a layout
    // gave), so one polish is not enough: each frame is asked for, and waited for with a
    // bound.
    bool laidOut()
    {
        for (int frame = 0; frame < 20; ++frame) {
            QSignalSpy swapped(&m_window, &QQuickWindow::frameSwapped);
            m_window.update();
            if (!swapped.wait(5000))
                return false;
            settle();
            if (!QQuickTest::qIsPolishScheduled(&m_window))
                return true;
        }
        return false;
    }

private:
    QString m_language;
    QQmlEngine m_engine;
    std::map<QString, std::unique_ptr<QQmlComponent>> m_components;
    QQuickWindow m_window;
};

InstalledApp app(const std::string& name, const std::string& identifier, int64_t size)
{
    InstalledApp a;
    a.appName = name;
    a.bundleIdentifier = identifier;
    a.path = "/opt/" + name + ".app";
    a.size = size;
    return a;
}

}  // namespace

class TestTextFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("tst_textfit")); }
    void cleanupTestCase() { m_stage.reset(); }

    void screensFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        const QStringList screens{"dashboard", "dashboard-results", "category", "uninstaller",
                                  "orphans",   "spacelens",         "settings", "onboarding"};
        for (const char* language : {"en", "ja", "vi", "zh_Hans", "zh_Hant"}) {
            for (const QString& screen : screens) {
                // The Settings window and the onboarding have one fixed size each.
                const bool fixed = screen == "settings" || screen == "onboarding";
                for (const QSize size : {QSize(1000, 680), QSize(980, 600)}) {
                    if (fixed && size.width() != 1000)
                        continue;
                    const QString tag =
                        QStringLiteral("%1 %2 %3x%4").arg(language, screen).arg(size.width()).arg(size.height());
                    QTest::newRow(qPrintable(tag)) << QString::fromLatin1(language) << screen << size;
                }
            }
        }
    }

    void screensFit()
    {
        QFETCH(QString, language);
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        Language installed(language);
        QCOMPARE(installed.tables(), language == "en" ? 1 : 2);

        StoreHarness h;
        // df on a volume with reserved blocks: Size 270.55 GB, Used 26.5 GB, Avail 76.2 GB.
        h.scan->disk = DiskInfo{270'550 * MB, 76'200 * MB, 26'500 * MB, 0};
        const std::string home = h.fx.path("home");
        h.scan->set(resultOf(C::systemJunk, {junkItem(home + "/Library/Logs/SomeApp", 412 * MB, C::systemJunk)}));
        h.scan->set(resultOf(C::userCache, {junkItem(home + "/.cache/mozilla/cache2", 1300 * MB, C::userCache),
                                            junkItem(home + "/.cache/pip/http", 380 * MB, C::userCache)}));
        h.scan->set(
            resultOf(C::trashBins, {junkItem(home + "/.local/share/Trash/files/old.tar", 2150 * MB, C::trashBins)}));
        h.scan->set(resultOf(C::largeFiles, {junkItem(home + "/Downloads/debian.iso", 660 * MB, C::largeFiles)}));
        h.apps = {app("Blender", "org.blender.Blender", 1200 * MB), app("GIMP", "org.gimp.GIMP", 310 * MB)};
        auto store = h.make(false);

        QString source = QStringLiteral("qrc:/Tidvex/Views/MainWindow.qml");
        QSize viewSize = size;
        if (screen == "settings") {
            source = QStringLiteral("qrc:/Tidvex/Views/Settings/SettingsView.qml");
            viewSize = QSize(480, 430);
        } else if (screen == "onboarding") {
            source = QStringLiteral("qrc:/Tidvex/Views/Onboarding/OnboardingView.qml");
            viewSize = QSize(680, 560);
        }
        QVariantMap properties;
        if (screen != "onboarding")
            properties.insert(QStringLiteral("appState"), QVariant::fromValue(store.get()));
        if (!m_stage || m_stage->language() != language) {
            m_stage.reset();
            m_stage = std::make_unique<Stage>(language);
        }
        Stage& stage = *m_stage;
        QString error;
        const std::unique_ptr<QQuickItem> shown = stage.show(source, properties, viewSize, &error);
        QVERIFY2(shown, qPrintable(source + ": " + error));
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window()));
        QQuickItem* root = shown.get();
        QObject* controller = root->property("controller").value<QObject*>();
        auto select = [&](int kind, int category) {
            QMetaObject::invokeMethod(controller, "select", Q_ARG(int, kind), Q_ARG(int, category));
        };

        // Each state is a list of moments to check (a page or a tab each).
        std::vector<std::function<void()>> moments;
        if (screen == "dashboard") {
            store->cleaning()->loadDiskInfo();
            QTRY_COMPARE(store->cleaning()->diskInfo().totalSpace, 270'550 * MB);
        } else if (screen == "dashboard-results" || screen == "category") {
            store->cleaning()->loadDiskInfo();
            store->uninstall()->loadInstalledApps();
            h.smartScan(*store->cleaning());
            if (screen == "category")
                select(0, int(C::userCache));
        } else if (screen == "uninstaller") {
            select(1, 0);
            store->uninstall()->loadInstalledApps();
            QTRY_VERIFY(!store->uninstall()->installedApps().empty());
            const InstalledApp chosen = store->uninstall()->installedApps().front();
            store->uninstall()->setSelectedApp(chosen);
            store->uninstall()->scanForAppFiles(chosen);
            QTRY_VERIFY(!h.searches.empty());
            h.fx.file("home/.cache/blender/cache.bin", 4 * MB);
            h.searches.back().completion({h.fx.path("home/.cache/blender/cache.bin")});
        } else if (screen == "orphans") {
            store->orphans()->setOrphanedFiles(
                {home + "/.config/OldEditor", home + "/.cache/old-editor", home + "/Library/Logs/SomeApp"});
            select(2, 0);
            settle();
            store->orphans()->setSelected(0, true);
            store->orphans()->setSelected(2, true);
        } else if (screen == "spacelens") {
            h.fx.file("lens/Documents/Sub/deep.bin", 2 * MB);
            h.fx.file("lens/Downloads/installer.iso", 9 * MB);
            h.fx.file("lens/notes.txt", 3 * MB);
            select(3, 0);
            SpaceLensViewModel* lens = store->spaceLens();
            lens->scanPath(QString::fromStdString(h.fx.path("lens")));
            QTRY_COMPARE_WITH_TIMEOUT(lens->property("stateName").toString(), QStringLiteral("ready"), 5000);
            settle();
            QQuickItem* row = nullptr;
            QTRY_VERIFY((row = findItem(root, QStringLiteral("row:Downloads"))) != nullptr);
            lens->toggleSelection(row->property("nodeId").toString());
        } else if (screen == "settings") {
            for (int tab = 0; tab < 4; ++tab)
                moments.push_back([root, tab] { root->setProperty("currentIndex", tab); });
        } else if (screen == "onboarding") {
            QObject* flow = root->property("flow").value<QObject*>();
            QVERIFY(flow);
            for (int page = 0; page < 4; ++page)
                moments.push_back([flow, page] {
                    if (page > 0)
                        QMetaObject::invokeMethod(flow, "advance", Q_ARG(int, 1));
                });
        }
        if (moments.empty())
            moments.push_back([] {});

        QStringList faults;
        int texts = 0;
        int badges = 0;
        for (size_t m = 0; m < moments.size(); ++m) {
            moments[m]();
            settle();
            QVERIFY2(stage.laidOut(), "the screen comes to rest");
            Walk walk;
            walk.root = root;
            walk.visit(root, {});
            walk.checkOverlaps();
            texts += walk.texts;
            badges += walk.badges;
            for (const QString& fault : walk.faults)
                faults << (moments.size() > 1 ? QStringLiteral("[%1] ").arg(m) : QString()) + fault;
        }
        QVERIFY2(texts >= 5, "the screen shows its texts");
        // After the scan the sidebar shows its badges: the total, four categories, the apps.
        if (screen == "dashboard-results" || screen == "category")
            QVERIFY2(badges >= 6, qPrintable(QStringLiteral("%1 badges shown").arg(badges)));
        if (!faults.isEmpty())
            QFAIL(qPrintable(faults.join(QStringLiteral("\n   "))));
    }

private:
    std::unique_ptr<Stage> m_stage;
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
