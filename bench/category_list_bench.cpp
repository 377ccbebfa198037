// The category screen and the dashboard with one large category, in the real main window
// (offscreen unless a display is asked for): opening the category, one row's checkbox,
// Select All, Deselect All, one filter keystroke, and the dashboard's category checkbox.
// Prints the main thread's CPU time of each step (the step and the event loop until the
// window has settled, its frames included) and the resident memory before and after.
//   category_list_bench [items] [rounds]
// Defaults: 100000 items, 1 round. With 1000 items and 100 rounds it shows the worst of
// each step over the rounds and the growth of memory across them.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <unistd.h>

#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

namespace {

constexpr CleaningCategory benchCategory = CleaningCategory::userCache;

// Answers one category with `count` items, every other with nothing.
class BenchScanner final : public JunkScanner {
public:
    explicit BenchScanner(int count) : m_count(count) {}
    CategoryResult scanCategory(CleaningCategory category, PathHandler) override
    {
        if (category != benchCategory)
            return CategoryResult(category, {}, 0);
        std::vector<CleanableItem> items;
        items.reserve(size_t(m_count));
        for (int i = 0; i < m_count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "cache-%06d.%s", i, i % 3 == 0 ? "log" : i % 3 == 1 ? "db" : "bin");
            const int64_t size = int64_t((i * 7919) % 100000 + 1) * 1000;
            // A third start unselected, as large files do.
            items.emplace_back(name, "/home/bench/.cache/app" + std::to_string(i % 50) + "/" + name, size,
                               category, i % 3 != 2);
        }
        const int64_t total = CategoryResult::sumOfSizes(items);
        return CategoryResult(category, std::move(items), total);
    }
    DiskInfo getDiskInfo() override { return {}; }

private:
    int m_count;
};

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double residentMB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

bool shown(QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0)
            return false;
    return true;
}

// Runs the event loop until `done` holds and a little longer, so that the answers to the
// step (queued calls, bindings, a frame) are part of it.
void settle(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(30);
}

struct Figures {
    double worst = 0, sum = 0;
    int runs = 0;
    void add(double s)
    {
        worst = std::max(worst, s);
        sum += s;
        ++runs;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of its own, never the user's.
    QTemporaryDir config(QDir::currentPath() + "/category-bench-XXXXXX");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 1;

    AppStateDependencies deps;
    deps.makeScanner = [count] { return std::make_shared<BenchScanner>(count); };
    deps.hasFullDiskAccess = [] { return true; };
    AppState store(false, std::move(deps));

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{"appState", QVariant::fromValue(&store)}});
    view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/MainWindow.qml")));
    if (!view.errors().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(view.errors().value(0).toString()));
        return 1;
    }
    view.resize(1000, 680);
    view.show();
    auto item = [&](const QString& name) { return findItem(view.contentItem(), name); };
    auto click = [&](QQuickItem* it, QPointF at = QPointF(-1, -1)) {
        if (at.x() < 0)
            at = QPointF(it->width() / 2, it->height() / 2);
        QTest::mouseClick(&view, Qt::LeftButton, {}, it->mapToScene(at).toPoint());
    };

    store.cleaning()->startSmartScan();
    settle([&] { return store.cleaning()->scanPhase() == CleaningStore::ScanPhase::completed; });
    // The dashboard's reveal animations end.
    QTest::qWait(1500);
    std::printf("%d items in one category, %d round(s), platform %s\n", count, rounds,
                qPrintable(QGuiApplication::platformName()));
    const double startMB = residentMB();

    std::map<std::string, Figures> steps;
    const char* order[] = {"open", "one checkbox", "select all", "deselect all", "filter keystroke",
                           "dashboard checkbox on", "dashboard checkbox off"};
    auto measure = [&](const char* name, const std::function<void()>& step, const std::function<bool()>& done) {
        const double before = threadSeconds();
        step();
        settle(done);
        steps[name].add(threadSeconds() - before);
    };
    const int all = count;
    bool failed = false;
    for (int round = 0; round < rounds && !failed; ++round) {
        // Open the category's screen from the dashboard.
        measure(
            "open", [&] { store.requestSection(AppSection::Kind::cleaning, int(benchCategory)); },
            [&] {
                QQuickItem* list = item("fileList");
                return list && shown(list) && item("fileToggle");
            });
        QQuickItem* toggle = item("fileToggle");
        if (!toggle) {
            std::fprintf(stderr, "the category screen did not show its rows\n");
            return 1;
        }
        const int selectedBefore = store.cleaning()->selectedCountInCategory(benchCategory);
        measure("one checkbox", [&] { click(toggle, QPointF(7, toggle->height() / 2)); },
                [&] { return store.cleaning()->selectedCountInCategory(benchCategory) != selectedBefore; });
        measure("select all", [&] { click(item("selectAll")); },
                [&] { return store.cleaning()->selectedCountInCategory(benchCategory) == all; });
        measure("deselect all", [&] { click(item("deselectAll")); },
                [&] { return store.cleaning()->selectedCountInCategory(benchCategory) == 0; });
        QQuickItem* filter = item("filterField");
        click(filter);
        QTest::qWait(10);
        measure("filter keystroke", [&] { QTest::keyClick(&view, Qt::Key_9); },
                [&] { return filter->property("text").toString() == QStringLiteral("9"); });
        // Back to the dashboard, the filter cleared for the next round.
        QTest::keyClick(&view, Qt::Key_Backspace);
        store.requestSection(AppSection::Kind::cleaning, int(CleaningCategory::smartScan));
        settle([&] { return item("categoryToggle") && !item("fileList"); });
        QTest::qWait(600);  // the rows' reveal
        QQuickItem* categoryToggle = item("categoryToggle");
        if (!categoryToggle) {
            std::fprintf(stderr, "the dashboard did not show the category's row\n");
            return 1;
        }
        measure("dashboard checkbox on", [&] { click(categoryToggle); },
                [&] { return store.cleaning()->selectedCountInCategory(benchCategory) == all; });
        measure("dashboard checkbox off", [&] { click(categoryToggle); },
                [&] { return store.cleaning()->selectedCountInCategory(benchCategory) == 0; });
        if (store.cleaning()->selectedCountInCategory(benchCategory) != 0) {
            std::fprintf(stderr, "a step did not reach its end\n");
            failed = true;
        }
        // The next round starts from the scanner's defaults.
        store.cleaning()->clearSelectionState(benchCategory);
    }
    const double endMB = residentMB();

    std::printf("%-24s %12s %12s\n", "step (main thread CPU)", "worst ms", "mean ms");
    double worst = 0;
    for (const char* name : order) {
        const Figures& f = steps[name];
        worst = std::max(worst, f.worst);
        std::printf("%-24s %12.1f %12.1f\n", name, f.worst * 1000, f.runs ? f.sum / f.runs * 1000 : 0.0);
    }
    std::printf("worst step %.1f ms (target 100 ms): %s\n", worst * 1000, worst <= 0.1 ? "met" : "NOT met");
    std::printf("resident memory %.1f MB -> %.1f MB, growth %.1f MB (target under 50 MB): %s\n", startMB, endMB,
                endMB - startMB, endMB - startMB < 50 ? "met" : "NOT met");
    return failed ? 1 : 0;
}
