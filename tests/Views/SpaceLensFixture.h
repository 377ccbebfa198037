#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "../SpaceLens/FakeSpaceLensFileSystem.h"
#include "FakeFolderPicker.h"
#include "Paths/Paths.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"

namespace tidvex::test {

// A Space Lens view model for the Qt Quick tests: it scans an in-memory tree rooted at the
// home folder (so "Scan Home Folder" scans it), its folder chooser answers `chosenFolder`
// ("" is a cancel), "Reveal in Finder" is recorded, and the Trash mover refuses the names
// in `refused`. Scans and moves to the Trash can be held until released.
class SpaceLensFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(tidvex::SpaceLensViewModel* lens READ lens CONSTANT)
    Q_PROPERTY(QString home READ home CONSTANT)
    Q_PROPERTY(QString chosenFolder MEMBER m_chosenFolder)
    Q_PROPERTY(int chooserCalls MEMBER m_chooserCalls)
    Q_PROPERTY(QStringList revealed MEMBER m_revealed)
    Q_PROPERTY(QStringList refused READ refused WRITE setRefused)
    Q_PROPERTY(int trashCalls READ trashCalls)
    Q_PROPERTY(int haptics MEMBER m_haptics)

public:
    static constexpr int root = 0;

    explicit SpaceLensFixture(QObject* parent = nullptr)
        : QObject(parent),
          m_home(paths::homeDirectory()),
          m_fs(std::make_shared<FakeSpaceLensFileSystem>(m_home))
    {
        m_fs->onValues = [this](const std::string&) { m_scanGate.pass(); };
        SpaceLensViewModel::Services services;
        services.fileSystem = m_fs;
        auto picker = std::make_shared<test::FakeFolderPicker>();
        picker->respond = [this]() -> std::optional<QStringList> {
            ++m_chooserCalls;
            if (m_chosenFolder.isEmpty())
                return std::nullopt;
            return QStringList{m_chosenFolder};
        };
        services.folderPicker = picker;
        services.revealInFinder = [this](const std::string& path) {
            m_revealed << QFile::decodeName(QByteArray::fromStdString(path));
        };
        services.playHaptic = [this] { ++m_haptics; };
        services.trashItems = [this](const SpaceLensViewModel::TrashPairs& items) {
            m_trashGate.pass();
            std::lock_guard lock(m_mutex);
            ++m_trashCalls;
            CleaningEngine::TrashResult result;
            for (const auto& [path, size] : items) {
                const QString name = QFile::decodeName(QByteArray::fromStdString(paths::lastComponent(path)));
                if (m_refused.contains(name)) {
                    result.errors.push_back(paths::lastComponent(path) + ": Permission denied");
                    continue;
                }
                result.trashedPaths.insert(path);
                result.trashedBytes += size;
                ++result.trashedCount;
            }
            return result;
        };
        m_lens = std::make_unique<SpaceLensViewModel>(services);
    }

    ~SpaceLensFixture() override
    {
        m_scanGate.open();
        m_trashGate.open();
        m_lens.reset();
    }

    SpaceLensViewModel* lens() const { return m_lens.get(); }
    QString home() const { return QFile::decodeName(QByteArray::fromStdString(m_home)); }
    // Names the Trash mover refuses (it runs on a worker thread).
    QStringList refused() const
    {
        std::lock_guard lock(m_mutex);
        return m_refused;
    }
    void setRefused(const QStringList& names)
    {
        std::lock_guard lock(m_mutex);
        m_refused = names;
    }
    int trashCalls() const
    {
        std::lock_guard lock(m_mutex);
        return m_trashCalls;
    }

    // Building the tree (before a scan). Sizes are allocated bytes.
    Q_INVOKABLE int folder(int parent, const QString& name) { return m_fs->folder(parent, name.toStdString()); }
    Q_INVOKABLE int file(int parent, const QString& name, double size)
    {
        return m_fs->file(parent, name.toStdString(), int64_t(size));
    }
    Q_INVOKABLE void denyAccess(int folder) { m_fs->node(folder).unlistable = true; }

    // Holding: a held scan waits at its first entry, a held move before it moves anything.
    Q_INVOKABLE void holdScan() { m_scanGate.close(); }
    Q_INVOKABLE void releaseScan() { m_scanGate.open(); }
    Q_INVOKABLE void holdTrash() { m_trashGate.close(); }
    Q_INVOKABLE void releaseTrash() { m_trashGate.open(); }

    // Waits until no scan or Trash move runs in the background and delivers what they
    // posted: whatever they would change has changed once this returns.
    Q_INVOKABLE void finishBackgroundWork()
    {
        m_lens->waitForBackgroundWork();
        QCoreApplication::sendPostedEvents();
    }

    // Progress as a running scan would report it.
    Q_INVOKABLE void setProgress(double bytes, int items, const QString& path)
    {
        m_lens->progress()->setBytes(qint64(bytes));
        m_lens->progress()->setItems(items);
        m_lens->ticker()->setPath(path);
    }

private:
    class Gate {
    public:
        void close()
        {
            std::lock_guard lock(m_mutex);
            m_open = false;
        }
        void open()
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
            m_changed.notify_all();
        }
        void pass()
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_open; });
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_open = true;
    };

    std::string m_home;
    std::shared_ptr<FakeSpaceLensFileSystem> m_fs;
    std::unique_ptr<SpaceLensViewModel> m_lens;
    Gate m_scanGate;
    Gate m_trashGate;
    mutable std::mutex m_mutex;
    QString m_chosenFolder;
    int m_chooserCalls = 0;
    QStringList m_revealed;
    QStringList m_refused;
    int m_trashCalls = 0;
    int m_haptics = 0;
};

}  // namespace tidvex::test
