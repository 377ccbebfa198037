// The orphan store: the search, the ignore list, the list as rows and their sizes. The
// selection, the row actions and the removal are in OrphanRemoval.cpp.
#include "ViewModels/Orphans/OrphanStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <set>
#include <sys/stat.h>
#include <unordered_set>

#include "Logic/Scanning/Conditions.h"
#include "Logic/Scanning/Locations.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Paths/Paths.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"
#include "Platform/Logger.h"
#include "Platform/PathText.h"
#include "Platform/UserDefaults.h"
#include "Removal/OrphanSafetyPolicy.h"
#include "ViewModels/Settings/GeneralSettingsViewModel.h"
#include "ViewModels/StoreWork.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {

namespace {

// Sizes are measured here, beside the store's work and never in its way; the store may go
// away while a measurement still runs.
QThreadPool& sizePool()
{
    // Never deleted: the destructor of a QThreadPool waits for its running work, so a long
    // measurement would hold up the program's exit.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        // One thread makes the runs go one after another in the order they were started, so the
        // newest run also answers last.
        p->setMaxThreadCount(1);
        p->setThreadPriority(QThread::LowPriority);
        return p;
    }();
    return *pool;
}

// `now` is `before` with some entries left out, order kept.
bool isSubsequence(const std::vector<std::string>& now, const std::vector<std::string>& before)
{
    // `k` counts the entries of `now` matched so far. For [a, b, c, d], the list [a, c] matches at
    // a and c and passes; [c, a] matches c, but a has already gone by, so it fails.
    size_t k = 0;
    for (const auto& path : before)
        if (k < now.size() && now[k] == path)
            ++k;
    return k == now.size();
}

// Each candidate with the entry found there, which its removal insists on; one gone
// since the listing is left out.
std::vector<std::pair<std::string, EntryIdentity>> withListedIdentities(std::vector<std::string> candidates)
{
    std::vector<std::pair<std::string, EntryIdentity>> listed;
    listed.reserve(candidates.size());
    for (auto& path : candidates) {
        struct stat st;
        // lstat looks at a symbolic link itself, not its target, so a broken link is still listed
        // and the identity is the link's own.
        if (::lstat(path.c_str(), &st) == 0)
            listed.emplace_back(std::move(path), EntryIdentity::of(st));
    }
    return listed;
}

}  // namespace

OrphanStore::OrphanStore(const UninstallStore& apps, AppStateDependencies dependencies, QObject* parent)
    : QAbstractListModel(parent),
      m_apps(apps),
      m_deps(defaultStoreDependencies(std::move(dependencies))),
      m_defaults(*m_deps.defaults)
{
    // The pool belongs to this store, so the destructor can wait for its searches without waiting
    // for anyone else's work.
    m_workPool.setMaxThreadCount(4);
}

OrphanStore::~OrphanStore()
{
    // A search not yet started is dropped; a running one finishes, and its answer is ignored.
    m_workPool.clear();
    // A running search reads the defaults through a plain pointer, so it must end before the
    // store's members are destroyed.
    m_workPool.waitForDone();
}

void OrphanStore::setOrphanedFiles(std::vector<std::string> files)
{
    // The same list again changes nothing: no signals, no new measurement, and a waiting question
    // stays.
    if (m_orphanedFiles == files)
        return;
    replaceRows(std::move(files));
    // What the list no longer shows is no longer selected, and a question asked about the
    // old list no longer stands.
    const std::unordered_set<std::string> listed(m_orphanedFiles.begin(), m_orphanedFiles.end());
    for (auto it = m_selected.begin(); it != m_selected.end();)
        it = listed.count(*it) ? std::next(it) : m_selected.erase(it);
    // Identities are only pruned here, never added, so a caller with new paths must record theirs
    // before the call, as findOrphans() does.
    for (auto it = m_listedIdentities.begin(); it != m_listedIdentities.end();)
        it = listed.count(it->first) ? std::next(it) : m_listedIdentities.erase(it);
    setPendingRemoval(std::nullopt);
    Q_EMIT countChanged();
    // Sent even if the selected items are the same, since allSelected also depends on the length
    // of the list: two selected out of three become all once the third leaves.
    Q_EMIT selectionChanged();
    Q_EMIT orphanedFilesChanged();
    // Until this run answers, the rows that stay keep the sizes already in the cache.
    startSizesRun();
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
        list << QVariantMap{{"path", pathText(path)}, {"name", pathText(paths::lastComponent(path))}};
    return list;
}

// Leaves the list itself alone and starts no search; that is up to findOrphans().
void OrphanStore::screenShown()
{
    setSelectedOrphans({});
    setPendingRemoval(std::nullopt);
    setRemovalErrorMessage(QString());
    startSizesRun();
}

// ---------------------------------------------------------------- rows

size_t OrphanStore::removedRuns(const std::vector<std::string>& now) const
{
    const std::unordered_set<std::string> kept(now.begin(), now.end());
    size_t runs = 0;
    bool inRun = false;
    for (const auto& path : m_orphanedFiles) {
        const bool leaving = !kept.count(path);
        // Adds one only at the first leaving row of a run. For [a, b, c, d, e] becoming [a, d], b
        // starts one run, c continues it and e starts another, which makes 2.
        runs += leaving && !inRun;
        inRun = leaving;
    }
    return runs;
}

void OrphanStore::replaceRows(std::vector<std::string> now)
{
    if (m_orphanedFiles.empty()) {
        if (now.empty())
            return;
        // Both row numbers are inclusive, so three new rows are 0 to 2. Going from empty to empty
        // would give 0 to -1, hence the return above.
        beginInsertRows({}, 0, int(now.size()) - 1);
        m_orphanedFiles = std::move(now);
        endInsertRows();
    } else if (isSubsequence(now, m_orphanedFiles) && removedRuns(now) <= maxAnimatedRuns) {
        // Each run of leaving rows goes in one step, so the list can animate them out; a
        // removal scattered over very many runs is a reset instead, which stays fast.
        const std::unordered_set<std::string> kept(now.begin(), now.end());
        // Goes from the bottom up, so a removal never shifts the rows still to be looked at. For
        // [a, b, c, d, e] keeping a and d, row 4 leaves first, then rows 1 to 2 together.
        for (int end = int(m_orphanedFiles.size()) - 1; end >= 0; --end) {
            if (kept.count(m_orphanedFiles[size_t(end)]))
                continue;
            int first = end;
            while (first > 0 && !kept.count(m_orphanedFiles[size_t(first - 1)]))
                --first;
            beginRemoveRows({}, first, end);
            // Must stand between the begin and end calls, which tell the views when the rows
            // change. The + 1 is there because erase() excludes its end while beginRemoveRows()
            // includes its last row.
            m_orphanedFiles.erase(m_orphanedFiles.begin() + first, m_orphanedFiles.begin() + end + 1);
            endRemoveRows();
            // The loop's own decrement then moves on to the row above the run.
            end = first;
        }
    } else {
        // Also taken when entries are new or in another order, which removing rows cannot express.
        beginResetModel();
        m_orphanedFiles = std::move(now);
        endResetModel();
    }
}

int OrphanStore::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant OrphanStore::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_orphanedFiles.size())
        return {};
    const std::string& path = m_orphanedFiles[size_t(index.row())];
    // Looked up once for the three size roles below.
    const auto size = m_sizeCache.find(path);
    switch (role) {
    case pathRole:
        return pathText(path);
    case nameRole:
        return pathText(paths::lastComponent(path));
    case selectedRole:
        return m_selected.count(path) > 0;
    case hasSizeRole:
        // Tells a row not yet measured from one whose size is 0, since sizeRole gives 0 for both.
        return size != m_sizeCache.end();
    case sizeRole:
        return size != m_sizeCache.end() ? qint64(size->second) : qint64(0);
    case sizeTextRole:
        return size != m_sizeCache.end() ? QString::fromStdString(formatFileBytes(size->second)) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> OrphanStore::roleNames() const
{
    // QML delegates reach the roles by these names, so renaming one here means renaming it there
    // too.
    return {{pathRole, "path"},       {nameRole, "name"}, {selectedRole, "selected"},
            {hasSizeRole, "hasSize"}, {sizeRole, "size"}, {sizeTextRole, "sizeText"}};
}

std::optional<std::string> OrphanStore::pathAt(int row) const
{
    if (row < 0 || size_t(row) >= m_orphanedFiles.size())
        return std::nullopt;
    // Returned as a copy, so callers can go on using the path after an action has taken its row
    // out of the list.
    return m_orphanedFiles[size_t(row)];
}

QString OrphanStore::orphanedFilesTitle() const
{
    return format(Tidvex::tr("Orphaned Files (%lld)"), {qlonglong(m_orphanedFiles.size())});
}

// ---------------------------------------------------------------- sizes

void OrphanStore::startSizesRun()
{
    if (m_orphanedFiles.empty())
        return;
    // A replaced run still finishes and stores its answer: the last one to finish decides.
    QPointer<OrphanStore> self(this);
    // The worker gets its own copies of the list and the measuring function and merely carries
    // `self` along; the store is not touched off the main thread.
    sizePool().start([self, list = m_orphanedFiles, sizeOf = m_deps.measureSize] {
        std::map<std::string, int64_t> sizes;
        // A path that cannot be measured is stored as 0, so its row still counts as measured.
        for (const auto& path : list)
            sizes[path] = sizeOf(path).value_or(0);
        // Posted to the application object because the store may be gone by then. The check of
        // `self` runs on the main thread, where the store lives, so the store cannot vanish
        // between the check and the use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, sizes = std::move(sizes)]() mutable {
                if (!self)
                    return;
                // Replaces the whole cache, which also drops the sizes of paths that were not in
                // this run's list.
                self->m_sizeCache = std::move(sizes);
                if (!self->m_orphanedFiles.empty())
                    Q_EMIT self->dataChanged(self->index(0), self->index(self->count() - 1),
                                             {hasSizeRole, sizeRole, sizeTextRole});
                Q_EMIT self->sizesChanged();
            },
            Qt::QueuedConnection);
    });
}

// ---------------------------------------------------------------- orphans

void OrphanStore::findOrphans()
{
    setIsSearchingOrphans(true);
    // Clearing the list also empties the selection and the recorded identities and withdraws a
    // waiting question, so nothing from the previous search carries over.
    setOrphanedFiles({});
    std::vector<std::pair<std::string, std::string>> apps;  // (name, identifier), read here on the main thread
    for (const InstalledApp& app : m_apps.installedApps())
        apps.emplace_back(app.appName, app.bundleIdentifier);
    // The first function does the search on the pool with its copy of the application names; the
    // second receives the store and the result and is the one that changes the rows.
    storework::runInBackground(
        this, m_workPool,
        [apps, defaults = &m_defaults] {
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
            // Encoded back from text to file name bytes, the form in which the paths found below
            // are compared.
            for (const QString& path : defaults->stringListValue(QString::fromLatin1(ignoredOrphansKey)).value_or(QStringList()))
                ignored.insert(QFile::encodeName(path).toStdString());

            // A match anywhere in the text is enough: the term "abc" shields an entry normalised
            // to "xabcd". Such a broad match leaves more entries off the list, not fewer.
            auto containsAny = [](const std::string& text, const std::vector<std::string>& terms) {
                return std::any_of(terms.begin(), terms.end(),
                                   [&](const std::string& term) { return text.find(term) != std::string::npos; });
            };
            std::vector<std::string> candidates;
            const OrphanSafetyPolicy policy(home());
            for (const std::string& folder : locations.reverseSearch.paths) {
                for (const std::string& name : paths::entryNames(folder)) {
                    const std::string normalized = normalizedForMatching(name);
                    const bool skipped = std::any_of(skipReverse().begin(), skipReverse().end(), [&](const std::string& p) {
                        // True only for a prefix: with p "abc", the name "abcd" is skipped, while
                        // "ab" is not, being shorter than p.
                        return normalized.compare(0, p.size(), p) == 0;
                    });
                    if (skipped || containsAny(normalized, identifiers) || containsAny(normalized, names))
                        continue;
                    const std::string path = paths::append(folder, name);
                    // The ignore list matches whole paths, so the same name in another folder can
                    // still be listed.
                    if (ignored.count(path) || !policy.isSafeCandidate(path))
                        continue;
                    candidates.push_back(path);
                }
            }
            // Sorted by the last component alone; being stable, the sort leaves equal names in the
            // order their folders were searched.
            std::stable_sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
                return paths::lastComponent(a) < paths::lastComponent(b);
            });
            return withListedIdentities(std::move(candidates));
        },
        [](OrphanStore& store, std::vector<std::pair<std::string, EntryIdentity>> candidates) {
            std::vector<std::string> found;
            found.reserve(candidates.size());
            for (auto& [path, identity] : candidates) {
                // Recorded before setOrphanedFiles(), which keeps only identities of listed paths.
                // The path is copied here because the next line moves it away.
                store.m_listedIdentities.insert_or_assign(path, identity);
                found.push_back(std::move(path));
            }
            store.setOrphanedFiles(std::move(found));
            // Comes after the rows are in place. When nothing was found the list is still empty
            // and setOrphanedFiles() returns early, so this signal alone marks the end of the
            // search.
            store.setIsSearchingOrphans(false);
        });
}

void OrphanStore::ignoreOrphans(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    const QString key = QString::fromLatin1(ignoredOrphansKey);
    QStringList list = m_defaults.stringListValue(key).value_or(QStringList());
    // Starts with what is already stored and grows with each addition: with [a] stored, ignoring
    // [a, b, b] saves [a, b], with the older entries first.
    QSet<QString> known(list.begin(), list.end());
    for (const auto& path : paths) {
        const QString entry = pathText(path);
        if (!known.contains(entry)) {
            known.insert(entry);
            list << entry;
        }
    }
    m_defaults.set(key, list);
    // The rows leave through setOrphanedFiles(), which also deselects them and withdraws a waiting
    // question.
    setOrphanedFiles(storework::removing(m_orphanedFiles, paths));
    Logger::shared().log("Ignoring " + std::to_string(paths.size()) + " orphan(s) in future scans", LogLevel::info,
                         "ignoreOrphans(_:)");
}

bool OrphanStore::confirmsOrphanRemoval() const
{
    // A value of another type counts as the default, as the Settings tab shows it.
    return m_defaults.boolValue(QString::fromLatin1(GeneralSettingsViewModel::confirmBeforeDeleteKey)).value_or(true);
}

}  // namespace tidvex
