// Runner of the orphaned files screen's Qt Quick tests. It hands the tests a store built on
// fakes (context property "harness"), a fixture home with orphans, a fake administrator
// runner (nothing privileged ever starts) and a recorder of reveal and copy.
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <algorithm>
#include <filesystem>

#include "FakeAdminRunner.h"
#include "FakeStoreEngines.h"
#include "Logic/Scanning/Locations.h"
#include "Platform/AdminRunner.h"
#include "ScriptedFileOperations.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/Settings/GeneralSettingsViewModel.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

namespace {

class RecordingDesktop : public OrphanStore::Desktop {
public:
    QStringList shown, opened;
    QString copied;
    void showItem(const std::string& path) override { shown << QString::fromStdString(path); }
    void openFolder(const std::string& path) override { opened << QString::fromStdString(path); }
    void copyText(const QString& text) override { copied = text; }
};

// The administrator pass on the fixture: approved, it removes what was listed.
void setAdminApproval(test::FakeAdminRunner& runner, bool approve)
{
    runner.answer.outcome = approve ? AdminRunner::Result::Outcome::ran : AdminRunner::Result::Outcome::cancelled;
    runner.answer.exitStatus = approve ? 0 : -1;
    runner.act = nullptr;
    if (approve)
        runner.act = [](const std::vector<std::string>& listed) {
            for (const auto& path : listed)
                std::filesystem::remove_all(path);
        };
}

}  // namespace

class Harness : public QObject {
    Q_OBJECT
    Q_PROPERTY(tidvex::AppState* store READ store CONSTANT)
    Q_PROPERTY(QStringList shown READ shown)
    Q_PROPERTY(QStringList opened READ opened)
    Q_PROPERTY(QString copied READ copied)
    Q_PROPERTY(int adminCalls READ adminCalls)

public:
    Harness()
    {
        m_home = m_env.fx.mkdir("home");
        overrideHome(m_home);
        paths::setSystemRoot(m_env.fx.mkdir("root"));
        m_files = std::make_unique<test::ScriptedFileOperations>(m_env.fx.root());
        m_files->home = m_home;
        m_files->tmp = m_env.fx.mkdir("tmp");
        m_store = m_env.make(false);
        OrphanStore::setDesktopForTesting(&m_desktop);
        setAdminApproval(m_runner, true);
        m_dependencies = {m_files.get(), &m_runner, {}};
        OrphanStore::setRemoverDependenciesForTesting(&m_dependencies);
    }
    ~Harness() override
    {
        OrphanStore::setRemoverDependenciesForTesting(nullptr);
        OrphanStore::setDesktopForTesting(nullptr);
        overrideHome(std::nullopt);
        paths::setSystemRoot("");
    }

    AppState* store() const { return m_store.get(); }
    QStringList shown() const { return m_desktop.shown; }
    QStringList opened() const { return m_desktop.opened; }
    QString copied() const { return m_desktop.copied; }
    int adminCalls() const { return m_runner.calls; }

    // Fresh folders under ~/Library/Caches for `names` (a name starting with "file:" makes a
    // file of 2000 bytes), listed in the store in that order; the recorder, the runner and
    // the delete confirmation setting reset.
    Q_INVOKABLE QStringList makeOrphans(const QStringList& names)
    {
        std::filesystem::remove_all(m_home + "/Library");
        std::vector<std::string> list;
        for (const QString& n : names) {
            if (n.startsWith("file:"))
                list.push_back(m_env.fx.file("home/Library/Caches/" + n.mid(5).toStdString(), 2000));
            else if (n.startsWith("missing:"))
                list.push_back(m_home + "/Library/Caches/" + n.mid(8).toStdString());
            else if (n.startsWith("outside:"))
                list.push_back(m_env.fx.mkdir("home/Library/Application Support/" + n.mid(8).toStdString()));
            else
                list.push_back(m_env.fx.mkdir("home/Library/Caches/" + n.toStdString()));
        }
        m_files->removeErrors.clear();
        m_env.defaults.remove(QString::fromLatin1(GeneralSettingsViewModel::confirmBeforeDeleteKey));
        m_runner = test::FakeAdminRunner();
        setAdminApproval(m_runner, true);
        m_desktop = RecordingDesktop();
        m_store->orphans()->setOrphanedFiles({});
        m_store->orphans()->setOrphanedFiles(list);
        QStringList out;
        for (const auto& p : list)
            out << QString::fromStdString(p);
        return out;
    }
    // The store lists exactly `list` (a newer search's answer, without new files).
    Q_INVOKABLE void setListed(const QStringList& list)
    {
        std::vector<std::string> paths;
        for (const QString& p : list)
            paths.push_back(p.toStdString());
        m_store->orphans()->setOrphanedFiles(paths);
    }
    // The General tab's "Confirm before deleting files", in the store's settings (absent: on).
    Q_INVOKABLE void setConfirmBeforeDelete(bool on)
    {
        m_env.defaults.set(QString::fromLatin1(GeneralSettingsViewModel::confirmBeforeDeleteKey), on);
    }
    // How many of `paths` have their size measured: the sizes of an earlier list stay in the
    // store until the run for the new one has finished, and do not count.
    Q_INVOKABLE int measuredOf(const QStringList& paths) const
    {
        const auto& sizes = m_store->orphans()->sizeCache();
        return int(std::count_if(paths.begin(), paths.end(),
                                 [&sizes](const QString& p) { return sizes.count(p.toStdString()) > 0; }));
    }
    Q_INVOKABLE void denyPermission(const QString& path) { m_files->removeErrors[path.toStdString()] = EACCES; }
    Q_INVOKABLE void setAdminApproves(bool approve) { setAdminApproval(m_runner, approve); }
    Q_INVOKABLE bool exists(const QString& path) const { return paths::exists(path.toStdString()); }
    Q_INVOKABLE void removeNow(const QString& path) { std::filesystem::remove_all(path.toStdString()); }
    Q_INVOKABLE QString parentOf(const QString& path) const
    {
        return QString::fromStdString(paths::parent(path.toStdString()));
    }
    Q_INVOKABLE QStringList ignoredList() const
    {
        return m_env.defaults.stringListValue(QString::fromLatin1(OrphanStore::ignoredOrphansKey)).value_or(QStringList());
    }
    // Where screenshots of the screen go for a look (under the build tree).
    Q_INVOKABLE void setSearching() { m_store->orphans()->findOrphans(); }

private:
    test::StoreHarness m_env;
    std::string m_home;
    std::unique_ptr<test::ScriptedFileOperations> m_files;
    std::unique_ptr<AppState> m_store;
    RecordingDesktop m_desktop;
    test::FakeAdminRunner m_runner;
    OrphanRemover::Dependencies m_dependencies;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        tidvex::test::useFreshStandardDefaults(QStringLiteral("orphans-quicktest"));
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        m_harness = std::make_unique<Harness>();
        engine->rootContext()->setContextProperty(QStringLiteral("harness"), m_harness.get());
    }
    void cleanupTestCase() { m_harness.reset(); }

private:
    std::unique_ptr<Harness> m_harness;
};

QUICK_TEST_MAIN_WITH_SETUP(orphans_quicktest, Setup)

#include "orphans_quicktest_main.moc"
