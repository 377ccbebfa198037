#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Platform/FolderPicker.h"
#include "ViewModels/Settings/SettingReader.h"

namespace tidvex {

class UserDefaults;

// The Cleaning tab: how the Large & Old Files category is scanned (hidden files, minimum
// size, age, excluded folders) and the orphan finder's ignore list. The scalar settings are
// read from the defaults on every access and stored at once; the excluded folders are held
// as shown and written back after every add or remove. Main thread only.
class CleaningSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool skipHiddenFiles READ skipHiddenFiles WRITE setSkipHiddenFiles NOTIFY settingsChanged)
    Q_PROPERTY(int largeFileThresholdMB READ largeFileThresholdMB NOTIFY settingsChanged)
    Q_PROPERTY(int oldFileMonths READ oldFileMonths NOTIFY settingsChanged)
    // "Minimum size: %lld MB" and "Files older than: %lld months", filled and localized.
    Q_PROPERTY(QString largeFileThresholdText READ largeFileThresholdText NOTIFY settingsChanged)
    Q_PROPERTY(QString oldFileMonthsText READ oldFileMonthsText NOTIFY settingsChanged)
    Q_PROPERTY(bool canIncreaseThreshold READ canIncreaseThreshold NOTIFY settingsChanged)
    Q_PROPERTY(bool canDecreaseThreshold READ canDecreaseThreshold NOTIFY settingsChanged)
    Q_PROPERTY(bool canIncreaseMonths READ canIncreaseMonths NOTIFY settingsChanged)
    Q_PROPERTY(bool canDecreaseMonths READ canDecreaseMonths NOTIFY settingsChanged)
    Q_PROPERTY(QStringList excludedFolders READ excludedFolders NOTIFY excludedFoldersChanged)
    // [{path, displayPath}]: displayPath abbreviates the home folder with a tilde.
    Q_PROPERTY(QVariantList excludedFolderRows READ excludedFolderRows NOTIFY excludedFoldersChanged)
    Q_PROPERTY(int ignoredOrphanCount READ ignoredOrphanCount NOTIFY ignoredOrphansChanged)
    Q_PROPERTY(QString ignoredOrphanText READ ignoredOrphanText NOTIFY ignoredOrphansChanged)
    Q_PROPERTY(bool canForgetIgnored READ canForgetIgnored NOTIFY ignoredOrphansChanged)

public:
    static constexpr const char* skipHiddenFilesKey = "settings.cleaning.skipHiddenFiles";
    static constexpr const char* largeFileThresholdKey = "settings.cleaning.largeFileThreshold";
    static constexpr const char* oldFileMonthsKey = "settings.cleaning.oldFileMonths";
    static constexpr const char* excludedFoldersKey = "settings.cleaning.largeFileExcludedFolders";
    static constexpr const char* ignoredOrphansKey = "settings.orphans.ignored";

    // A stepper's range and step.
    struct StepRange {
        int64_t minimum;
        int64_t maximum;
        int64_t step;
    };
    static constexpr StepRange thresholdRange{10, 1000, 10};
    static constexpr StepRange monthsRange{1, 60, 1};
    // One press: value plus or minus the step, kept inside the range.
    static int64_t stepped(int64_t value, int direction, StepRange range);

    struct Dependencies {
        UserDefaults* defaults = nullptr;            // null: the standard defaults
        std::shared_ptr<FolderPicker> folderPicker;  // null: the folder dialog
        QString home;                                // empty: the user's home folder
    };

    explicit CleaningSettingsViewModel(QObject* parent = nullptr);
    explicit CleaningSettingsViewModel(Dependencies dependencies, QObject* parent = nullptr);

    bool skipHiddenFiles() const;
    void setSkipHiddenFiles(bool on);
    int largeFileThresholdMB() const;
    int oldFileMonths() const;
    QString largeFileThresholdText() const;
    QString oldFileMonthsText() const;
    bool canIncreaseThreshold() const { return largeFileThresholdMB() < thresholdRange.maximum; }
    bool canDecreaseThreshold() const { return largeFileThresholdMB() > thresholdRange.minimum; }
    bool canIncreaseMonths() const { return oldFileMonths() < monthsRange.maximum; }
    bool canDecreaseMonths() const { return oldFileMonths() > monthsRange.minimum; }
    // direction > 0 increments, < 0 decrements; stores the result.
    Q_INVOKABLE void stepLargeFileThreshold(int direction);
    Q_INVOKABLE void stepOldFileMonths(int direction);

    QStringList excludedFolders() const { return m_excludedFolders; }
    QVariantList excludedFolderRows() const;
    // Loads the list from the defaults (when the tab is shown).
    Q_INVOKABLE void loadExcludedFolders();
    // Asks for several folders, opening in the home folder; a cancel changes nothing and
    // stores nothing.
    Q_INVOKABLE void addExcludedFolder();
    // Appends each path not already listed (exact text), then stores the list.
    void addExcludedFolders(const QStringList& chosen);
    // Removes every copy of `path`, then stores the list.
    Q_INVOKABLE void removeExcludedFolder(const QString& path);

    int ignoredOrphanCount() const;
    QString ignoredOrphanText() const;
    bool canForgetIgnored() const { return ignoredOrphanCount() > 0; }
    Q_INVOKABLE void forgetIgnored();

    // Announces every setting again, so the tab redraws from the defaults.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void settingsChanged();
    void excludedFoldersChanged();
    void ignoredOrphansChanged();

private:
    void persistExcludedFolders();

    UserDefaults& m_defaults;
    SettingReader m_reader;
    std::shared_ptr<FolderPicker> m_folderPicker;
    QString m_home;
    QStringList m_excludedFolders;
};

}  // namespace tidvex
