// The orphan store: the search, the ignore list and the confirmation setting.
#include "ViewModels/Orphans/OrphanStore.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <set>

#include "Logic/Scanning/Conditions.h"
#include "Logic/Scanning/Locations.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Logic/Utilities/Logger.h"
#include "Logic/Utilities/OrphanSafetyPolicy.h"
#include "Platform/Paths.h"
#include "Platform/UserDefaults.h"
#include "ViewModels/Settings/GeneralSettingsModel.h"
#include "ViewModels/StoreWork.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {

namespace {

QString pathToSetting(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

OrphanStore::OrphanStore(const UninstallStore& apps, AppStateDependencies dependencies, QObject* parent)
    : QObject(parent),
      m_apps(apps),
      m_deps(defaultStoreDependencies(std::move(dependencies))),
      m_defaults(*m_deps.defaults)
{
    m_workPool.setMaxThreadCount(4);
}

OrphanStore::~OrphanStore()
{
    // A search not yet started is dropped; a running one finishes, and its answer is ignored.
    m_workPool.clear();
    m_workPool.waitForDone();
}

void OrphanStore::setOrphanedFiles(std::vector<std::string> files)
{
    if (m_orphanedFiles != files) {
        m_orphanedFiles = std::move(files);
        Q_EMIT orphanedFilesChanged();
    }
}

void OrphanStore::setIsSearchingOrphans(bool value)
{
    if (m_isSearchingOrphans != value) {
        m_isSearchingOrphans = value;
        Q_EMIT isSearchingOrphansChanged();
    }
}

QVariantList OrphanStore::orphanedFileList() const
{
    QVariantList list;
    for (const std::string& path : m_orphanedFiles)
        list << QVariantMap{{"path", pathToSetting(path)}, {"name", pathToSetting(paths::lastComponent(path))}};
    return list;
}

// ---------------------------------------------------------------- orphans

void OrphanStore::findOrphans()
{
    setIsSearchingOrphans(true);
    setOrphanedFiles({});
    std::vector<std::pair<std::string, std::string>> apps;  // (name, identifier), read here on the main thread
    for (const InstalledApp& app : m_apps.installedApps())
        apps.emplace_back(app.appName, app.bundleIdentifier);
    storework::runInBackground(this, m_workPool, [apps, defaults = &m_defaults] {
            const Locations locations;
            // An empty normalised name would be contained in every name and shield everything.
            std::vector<std::string> identifiers;
            std::vector<std::string> names;
            for (const auto& [name, identifier] : apps) {
                if (auto n = normalizedForMatching(identifier); !n.empty())
                    identifiers.push_back(std::move(n));
                if (auto n = normalizedForMatching(name); !n.empty())
                    names.push_back(std::move(n));
            }
            std::set<std::string> ignored;
            for (const QString& path : defaults->stringListValue(QString::fromLatin1(ignoredOrphansKey)).value_or(QStringList()))
                ignored.insert(QFile::encodeName(path).toStdString());

            auto containsAny = [](const std::string& text, const std::vector<std::string>& terms) {
                return std::any_of(terms.begin(), terms.end(),
                                   [&](const std::string& term) { return text.find(term) != std::string::npos; });
            };
            std::vector<std::string> candidates;
            for (const std::string& folder : locations.reverseSearch.paths) {
                for (const std::string& name : paths::entryNames(folder)) {
                    const std::string normalized = normalizedForMatching(name);
                    const bool skipped = std::any_of(skipReverse().begin(), skipReverse().end(), [&](const std::string& p) {
                        return normalized.compare(0, p.size(), p) == 0;
                    });
                    if (skipped || containsAny(normalized, identifiers) || containsAny(normalized, names))
                        continue;
                    const std::string path = paths::append(folder, name);
                    if (ignored.count(path) || !OrphanSafetyPolicy::isSafeCandidate(path))
                        continue;
                    candidates.push_back(path);
                }
            }
            std::stable_sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
                return paths::lastComponent(a) < paths::lastComponent(b);
            });
            return candidates;
        },
        [](OrphanStore& store, std::vector<std::string> candidates) {
            store.setOrphanedFiles(std::move(candidates));
            store.setIsSearchingOrphans(false);
        });
}

void OrphanStore::ignoreOrphans(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    const QString key = QString::fromLatin1(ignoredOrphansKey);
    QStringList list = m_defaults.stringListValue(key).value_or(QStringList());
    QSet<QString> known(list.begin(), list.end());
    for (const auto& path : paths) {
        const QString entry = pathToSetting(path);
        if (!known.contains(entry)) {
            known.insert(entry);
            list << entry;
        }
    }
    m_defaults.set(key, list);
    setOrphanedFiles(storework::removing(m_orphanedFiles, paths));
    Logger::shared().log("Ignoring " + std::to_string(paths.size()) + " orphan(s) in future scans", LogLevel::info,
                         "ignoreOrphans(_:)");
}

bool OrphanStore::confirmsOrphanRemoval() const
{
    // A value of another type counts as the default, as the Settings tab shows it.
    return m_defaults.boolValue(QString::fromLatin1(GeneralSettingsModel::confirmBeforeDeleteKey)).value_or(true);
}

}  // namespace tidvex
