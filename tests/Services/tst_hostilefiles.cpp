#include <QFileInfo>
#include <QtTest>
#include <functional>
#include <sys/stat.h>

#include "Logic/Scanning/AppInfoFetcher.h"
#include "Paths/Paths.h"
#include "Platform/FileOperations.h"
#include "Platform/LoginItemService.h"
#include "Platform/UserDefaults.h"
#include "Removal/HomeTrash.h"
#include "ScriptedFileOperations.h"
#include "Services/CleaningEngine.h"
#include "TestSupport.h"
#include "Views/Uninstall/AppIconImage.h"

using namespace tidvex;

namespace {

// What can be planted where the program expects a file it reads.
enum class Planted { fifo, folder, deviceLink };

struct Place {
    const char* name;
    std::string relative;  // below the fixture
    // Runs the program's read of that place; "" when it treated the planted entry as a
    // damaged file, else what went wrong.
    std::function<std::string(test::Fixture&, const std::string& path)> read;
    // Left where it was (the settings set it aside, the autostart entry is written anew).
    bool staysInPlace = true;
};

const std::vector<Place>& places()
{
    static const std::vector<Place> table{
        {"settings", "home/.config/tidvex/defaults.json",
         [](test::Fixture&, const std::string& path) -> std::string {
             UserDefaults defaults(QString::fromStdString(path));
             // Set aside like a damaged file, defaults used.
             if (defaults.object("SomeKey").isValid())
                 return "a value was read";
             return QFileInfo(QString::fromStdString(path + ".damaged")).exists() ? "" : "not set aside";
         },
         false},
        {"Info.plist", "home/Applications/Planted.app/Contents/Info.plist",
         [](test::Fixture& fx, const std::string&) -> std::string {
             const auto app = AppInfoFetcher::shared().fetchApp(fx.path("home/Applications/Planted.app"));
             if (!app)
                 return "bundle not read";
             return app->appName == "Planted" && app->bundleIdentifier == "Planted" ? "" : "name not the file name";
         }},
        {"Trash folder-size cache", "home/.local/share/Trash/directorysizes",
         [](test::Fixture& fx, const std::string&) -> std::string {
             return HomeTrash::dropDirectorySize(fx.path("home/.local/share/Trash"), "entry") ? ""
                                                                                              : "no error reported";
         }},
        {"Trash info file", "home/.local/share/Trash/info/entry.trashinfo",
         [](test::Fixture& fx, const std::string& path) -> std::string {
             test::ScriptedFileOperations files(*paths::resolved(fx.root()));
             files.home = fx.path("home");
             CleaningEngine engine(CleaningEngine::Dependencies{&files, nullptr, nullptr});
             const std::string entry = fx.file("home/.local/share/Trash/files/entry", 10);
             const auto result =
                 engine.cleanItems({CleanableItem("entry", entry, 10, CleaningCategory::trashBins, true)}, {});
             if (result.itemsCleaned != 1 || paths::exists(entry))
                 return "the entry was not removed";
             if (result.errors.size() != 1 ||
                 result.errors[0] != "Trash info file " + path + ": not a regular file, left in place")
                 return "no error line";
             return "";
         }},
        {"autostart entry", "home/.config/autostart/" + paths::desktopEntryName(),
         [](test::Fixture& fx, const std::string& path) -> std::string {
             XdgAutostartLoginItem item(QString::fromStdString(fx.path("home/.config")), "/usr/bin/tidvex");
             if (item.entryPath().toStdString() != path)
                 return "the entry lives elsewhere: " + item.entryPath().toStdString();
             const auto error = item.registerItem();
             struct stat st {};
             // Replaced by a new regular file, or (a folder) refused with an error.
             if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                 return error ? "an error although written" : "";
             return error ? "" : "no error and no entry";
         },
         false},
        {"application icon", "home/Applications/Planted.app/Contents/Resources/AppIcon.icns",
         [](test::Fixture&, const std::string& path) -> std::string {
             return AppIconImage::read(QString::fromStdString(path)).isNull() ? "" : "an image was read";
         }},
        {"Full Disk Access probe", "home/Library/Application Support/com.apple.TCC/TCC.db",
         [](test::Fixture&, const std::string& path) -> std::string {
             return FileOperations::standard().readFirstByte(path) ? "" : "counted as readable";
         }},
    };
    return table;
}

}  // namespace

// A FIFO, a folder or a link to a device planted where the program reads a file: each read
// returns at once and treats it as a damaged file. (A read that blocked would hang here; the
// test's short time limit turns that into a failure.)
class TestHostileFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plantedEntriesAreDamagedFiles_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("planted");
        for (int p = 0; p < int(places().size()); ++p)
            for (const auto& [kind, name] : {std::pair{Planted::fifo, "FIFO"}, std::pair{Planted::folder, "folder"},
                                             std::pair{Planted::deviceLink, "link to a device"}})
                QTest::newRow((std::string(places()[size_t(p)].name) + ": " + name).c_str()) << p << int(kind);
    }
    void plantedEntriesAreDamagedFiles()
    {
        QFETCH(int, place);
        QFETCH(int, planted);
        const Place& at = places()[size_t(place)];
        test::Fixture fx;
        fx.mkdir("home/.local/share/Trash/files");
        fx.mkdir("home/.local/share/Trash/info");
        fx.mkdir("home/Applications/Planted.app/Contents/Resources");
        const std::string path = fx.path(at.relative);
        fx.mkdir(paths::parent(at.relative));
        switch (Planted(planted)) {
        case Planted::fifo:
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Planted::folder:
            fx.write(at.relative + "/inside", "kept");
            break;
        case Planted::deviceLink:
            fx.symlink(at.relative, "/dev/zero");
            break;
        }
        const std::string failure = at.read(fx, path);
        QVERIFY2(failure.empty(), failure.c_str());
        // Whatever was planted keeps its contents: nothing was emptied through it.
        struct stat st {};
        if (at.staysInPlace)
            QCOMPARE(::lstat(path.c_str(), &st), 0);
        if (Planted(planted) == Planted::folder && at.staysInPlace)
            QCOMPARE(test::readFile(path + "/inside"), std::string("kept"));
    }
};

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
