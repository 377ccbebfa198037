#pragma once

#include <QObject>
#include <QThreadPool>
#include <QVariantList>
#include <string>
#include <vector>

#include "ViewModels/AppStateDependencies.h"

namespace tidvex {

class UninstallStore;
class UserDefaults;

// The orphan side of the store: the search for what removed applications left behind
// (every installed application shields its own), and the list of paths the user ignores.
// Main thread only; the search runs off it.
class OrphanStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSearchingOrphans READ isSearchingOrphans NOTIFY isSearchingOrphansChanged)
    // {path, name}
    Q_PROPERTY(QVariantList orphanedFileList READ orphanedFileList NOTIFY orphanedFilesChanged)

public:
    static constexpr const char* ignoredOrphansKey = "settings.orphans.ignored";

    // `apps` lists the installed applications and must outlive this store.
    OrphanStore(const UninstallStore& apps, AppStateDependencies dependencies = {}, QObject* parent = nullptr);
    ~OrphanStore() override;

    const std::vector<std::string>& orphanedFiles() const { return m_orphanedFiles; }
    void setOrphanedFiles(std::vector<std::string> files);
    bool isSearchingOrphans() const { return m_isSearchingOrphans; }
    QVariantList orphanedFileList() const;

    Q_INVOKABLE void findOrphans();
    void ignoreOrphans(const std::vector<std::string>& paths);
    // "Confirm before deleting files" (on unless switched off): the orphan screen asks
    // before it deletes anything for good. Read afresh each time.
    bool confirmsOrphanRemoval() const;

Q_SIGNALS:
    void orphanedFilesChanged();
    void isSearchingOrphansChanged();

private:
    void setIsSearchingOrphans(bool value);

    const UninstallStore& m_apps;
    AppStateDependencies m_deps;
    UserDefaults& m_defaults;
    std::vector<std::string> m_orphanedFiles;
    bool m_isSearchingOrphans = false;
    QThreadPool m_workPool;
};

}  // namespace tidvex
