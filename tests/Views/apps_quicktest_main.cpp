// Runner of the Qt Quick tests of the uninstaller screens (qml_apps/): each test gets a
// store built on fakes through the context property `harness`, whose searches, Trash and
// file-manager reveal the test drives and reads.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <cerrno>
#include <fstream>
#include <map>

#include "FakeStoreEngines.h"
#include "Logic/Scanning/Locations.h"
#include "Platform/FileViewer.h"
#include "Platform/UserDefaults.h"
#include "QuickItemSearch.h"
#include "TestSupport.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Uninstall/UninstallStore.h"

// Drives the uninstaller views from QML against a store whose engines are fakes. Setup publishes
// an AppsHarness, which owns a StoreHarness and the AppState made from it. A test can fill the
// list with setApps(), start a search from the view or with storeSelects(), answer it with
// finishSearch(), and then read back trashed() and revealed. reset() replaces the fakes and the
// store together, so applications, access and Trash errors have to be set again after it.
Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

namespace {

using namespace tidvex;

class AppsHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(tidvex::AppState* store READ store NOTIFY storeChanged)
    Q_PROPERTY(QStringList revealed READ revealed NOTIFY revealedChanged)

public:
    AppsHarness()
    {
        // Installed before reset() builds the first store. The signal comes once per request,
        // after all of its paths are in the list, so a binding on `revealed` never sees half a
        // request.
        FileViewer::setHandlerForTesting([this](const std::vector<std::string>& paths) {
            for (const auto& path : paths)
                m_revealed << QFile::decodeName(QByteArray::fromStdString(path));
            Q_EMIT revealedChanged();
            return true;
        });
        reset();
    }

    AppState* store() const { return m_store.get(); }
    QStringList revealed() const { return m_revealed; }

    // A fresh store on fresh fakes.
    Q_INVOKABLE void reset()
    {
        // The old store goes before its fakes: it was made from m_env, which the next line
        // replaces.
        m_store.reset();
        m_env = std::make_unique<test::StoreHarness>();
        // The path is recorded before the error lookup, so trashed() lists attempts, including
        // those that were answered with an error. A path without an entry in m_trashErrors gets an
        // empty error_code, which means success.
        m_env->trash = [this](const std::string& path) {
            std::lock_guard lock(m_mutex);
            m_trashed.push_back(path);
            auto it = m_trashErrors.find(path);
            return it == m_trashErrors.end() ? std::error_code() : std::error_code(it->second, std::generic_category());
        };
        m_trashErrors.clear();
        m_trashed.clear();
        m_revealed.clear();
        m_store = m_env->make(false);
        // The store is a new object at a new address; without this signal QML bindings would not
        // read the property again.
        Q_EMIT storeChanged();
        Q_EMIT revealedChanged();
    }

    // [{name, identifier, size, icon}], listed by the next load, which this starts.
    Q_INVOKABLE void setApps(const QVariantList& apps)
    {
        // Replaces the earlier list instead of adding to it. A `path` key is read too, and a
        // missing key gives an empty string or a size of 0.
        m_env->apps.clear();
        for (const QVariant& entry : apps) {
            const QVariantMap map = entry.toMap();
            InstalledApp app;
            app.appName = map.value("name").toString().toStdString();
            app.bundleIdentifier = map.value("identifier").toString().toStdString();
            app.size = map.value("size").toLongLong();
            app.iconPath = map.value("icon").toString().toStdString();
            app.path = map.value("path").toString().toStdString();
            m_env->apps.push_back(app);
        }
        m_store->uninstall()->loadInstalledApps();
    }
    Q_INVOKABLE int appListings() const { return m_env->appListings.load(); }
    // The store selects an application on its own, as for a Finder request.
    Q_INVOKABLE void storeSelects(int storeRow)
    {
        // The row is an index into installedApps(), so the load started by setApps() must have
        // delivered its list first. The selection is set before the scan because the scan's
        // argument is read back from it.
        m_store->uninstall()->setSelectedApp(m_store->uninstall()->installedApps().at(size_t(storeRow)));
        m_store->uninstall()->scanForAppFiles(*m_store->uninstall()->selectedApp());
    }

    Q_INVOKABLE int searchCount() const { return int(m_env->searches.size()); }
    Q_INVOKABLE QString searchedApp(int index) const
    {
        if (index < 0 || size_t(index) >= m_env->searches.size())
            return QString();
        return QString::fromStdString(m_env->searches[size_t(index)].app.appName);
    }
    // Answers a search by calling its completion directly, on the caller's thread. The entry is
    // not removed, so later searches keep their indexes until reset(). Paths go into a set: "a",
    // "b", "a" arrives as two files.
    Q_INVOKABLE void finishSearch(int index, const QStringList& paths)
    {
        if (index < 0 || size_t(index) >= m_env->searches.size()) {
            qWarning("finishSearch: no search %d", index);
            return;
        }
        std::set<std::string> found;
        for (const QString& path : paths)
            found.insert(QFile::encodeName(path).toStdString());
        m_env->searches.at(size_t(index)).completion(found);
    }

    // A file of `bytes` bytes under the fixture; returns its path.
    Q_INVOKABLE QString makeFile(const QString& relative, int bytes)
    {
        // The directories are made first because ofstream does not create them. The stream is a
        // temporary that closes at the end of its statement, so the content is written out before
        // the path is returned. An existing file is overwritten, and `bytes` must not be negative
        // since it is cast to size_t.
        const std::string path = m_env->fx.path(relative.toStdString());
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
        std::ofstream(path, std::ios::binary) << std::string(size_t(bytes), 'x');
        return QString::fromStdString(path);
    }
    // A 64-pixel PNG icon (a blue rounded square) under the fixture; returns its path.
    Q_INVOKABLE QString makeIcon(const QString& relative)
    {
        const QString path = QString::fromStdString(m_env->fx.path(relative.toStdString()));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; clearing it keeps the margin and the rounded corners
        // transparent. The square runs from 4 to 60 (4 + 56), which leaves 4 pixels on every side.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(10, 132, 255));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
        painter.end();
        // The image format follows from the file suffix, so `relative` should end in .png. An
        // empty string tells the test that saving failed.
        return image.save(path) ? path : QString();
    }
    Q_INVOKABLE QString fixturePath(const QString& relative) const
    {
        return QString::fromStdString(m_env->fx.path(relative.toStdString()));
    }
    Q_INVOKABLE QString homePath(const QString& relative) const { return QString::fromStdString(home()) + "/" + relative; }

    // `code` is an errno value and stays in force for repeated attempts until reset(); 0 makes the
    // move succeed again. The path must match the one the store passes byte for byte, as it is a
    // plain map key.
    Q_INVOKABLE void setTrashError(const QString& path, int code)
    {
        std::lock_guard lock(m_mutex);
        m_trashErrors[QFile::encodeName(path).toStdString()] = code;
    }
    // QML cannot see the errno macros, so the platform's value is handed over for use with
    // setTrashError().
    Q_INVOKABLE int permissionDenied() const { return EACCES; }
    Q_INVOKABLE void setAccess(bool granted) { m_env->access = granted; }
    Q_INVOKABLE QStringList trashed()
    {
        std::lock_guard lock(m_mutex);
        QStringList list;
        for (const auto& path : m_trashed)
            list << QFile::decodeName(QByteArray::fromStdString(path));
        return list;
    }

    // These three are plain methods without a change signal, so a test has to call them again to
    // see a change; a binding would not update.
    Q_INVOKABLE bool accessRequestOpen() const { return m_env->coordinator->isRequesting(); }
    Q_INVOKABLE QString accessRequestHeadline() const { return m_env->coordinator->headline(); }
    Q_INVOKABLE int accessRequestItemCount() const { return int(m_env->coordinator->failedItemPaths().size()); }

Q_SIGNALS:
    void storeChanged();
    void revealedChanged();

private:
    // Declared before m_store so that it is destroyed after the store built on it.
    std::unique_ptr<test::StoreHarness> m_env;
    std::unique_ptr<AppState> m_store;
    // Guards m_trashErrors and m_trashed, which the trash callback shares with the methods the
    // test calls.
    std::mutex m_mutex;
    std::map<std::string, int> m_trashErrors;
    std::vector<std::string> m_trashed;
    QStringList m_revealed;
};

}  // namespace

// Qt Quick Test finds these slots by name, so a renamed one is simply not called.
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        // Runs before any QML engine exists, so the settings are already fresh when the first
        // store is made.
        tidvex::test::useFreshStandardDefaults(QStringLiteral("quicktest-apps"));
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Called for each QML test file, which has an engine of its own. The context does not take
        // ownership of the harness, so m_harness keeps it alive while the tests use it.
        m_harness = std::make_unique<AppsHarness>();
        engine->rootContext()->setContextProperty(QStringLiteral("harness"), m_harness.get());
    }
    // Destroys the store and its fakes while the application object still exists, rather than
    // during its teardown.
    void cleanupTestCase() { m_harness.reset(); }

private:
    std::unique_ptr<AppsHarness> m_harness;
};

QUICK_TEST_MAIN_WITH_SETUP(tidvex_apps_views, Setup)

#include "apps_quicktest_main.moc"
