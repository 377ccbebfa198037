/*
 * Reads and writes the cleaning settings in the defaults and signals after each write, so that
 * bound controls read them again. The scalar values and the ignore list are not cached: their
 * getters go through m_reader each time. The excluded folders are the exception, held in
 * m_excludedFolders from construction on and written back whole after an edit. Both step methods
 * share stepped, which keeps the result inside the range.
 */
#include "ViewModels/Settings/CleaningSettingsViewModel.h"

#include <QVariantMap>
#include <algorithm>

#include "Paths/Paths.h"
#include "Platform/Localization.h"
#include "Platform/PathText.h"
#include "Platform/UserDefaults.h"
#include "Services/Gui/DialogFolderPicker.h"
#include "ViewModels/Cleaning/ScanProgressTicker.h"

namespace tidvex {
// With the range 10 to 1000 and step 10, 995 goes up to 1000 and 15 goes down to 10. Values are
// not snapped to multiples of the step, so 105 goes up to 115. A value outside the range returns
// to its nearer end when stepped towards it: -50 up gives 10, 5000 down gives 1000.
int64_t CleaningSettingsViewModel::stepped(int64_t value, int direction, StepRange range)
{
    // Zero is no press: the value comes back as it is, even from outside the range.
    if (direction == 0)
        return value;
    // Compared before adding, so a stored value near the integer limits cannot overflow.
    if (direction > 0)
        return value >= range.maximum - range.step ? range.maximum : std::max(value + range.step, range.minimum);
    return value <= range.minimum + range.step ? range.minimum : std::min(value - range.step, range.maximum);
}

CleaningSettingsViewModel::CleaningSettingsViewModel(QObject* parent) : CleaningSettingsViewModel(Dependencies{}, parent) {}

// m_reader is built from m_defaults, so m_defaults must stay declared before it. The defaults are
// held by reference, so a supplied object has to outlive this model.
CleaningSettingsViewModel::CleaningSettingsViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      m_defaults(dependencies.defaults ? *dependencies.defaults : UserDefaults::standard()),
      m_reader(m_defaults),
      m_folderPicker(dependencies.folderPicker ? std::move(dependencies.folderPicker)
                                               : std::make_shared<DialogFolderPicker>()),
      m_home(dependencies.home.isEmpty() ? pathText(paths::homeDirectory()) : dependencies.home)
{
    // Fills the list before the first read; nothing can be connected yet, so the signal sent from
    // here reaches no one.
    loadExcludedFolders();
}

bool CleaningSettingsViewModel::skipHiddenFiles() const
{
    return m_reader.boolean(QString::fromLatin1(skipHiddenFilesKey), true);
}

void CleaningSettingsViewModel::setSkipHiddenFiles(bool on)
{
    m_defaults.set(QString::fromLatin1(skipHiddenFilesKey), on);
    Q_EMIT settingsChanged();
}

// The shown number of a stored value beyond what an int holds is clamped for display only.
int CleaningSettingsViewModel::largeFileThresholdMB() const
{
    return int(std::clamp<int64_t>(m_reader.integer(QString::fromLatin1(largeFileThresholdKey), 100), INT_MIN, INT_MAX));
}

int CleaningSettingsViewModel::oldFileMonths() const
{
    return int(std::clamp<int64_t>(m_reader.integer(QString::fromLatin1(oldFileMonthsKey), 12), INT_MIN, INT_MAX));
}

QString CleaningSettingsViewModel::largeFileThresholdText() const
{
    return format(Tidvex::tr("Minimum size: %lld MB"), {qint64(largeFileThresholdMB())});
}

QString CleaningSettingsViewModel::oldFileMonthsText() const
{
    // The count is used twice: in tr it selects the plural form, in format it fills the
    // placeholder.
    return format(Tidvex::tr("Files older than: %lld months", nullptr, pluralCount(oldFileMonths())), {qint64(oldFileMonths())});
}

void CleaningSettingsViewModel::stepLargeFileThreshold(int direction)
{
    // Steps from the number shown, so a stored 5000 becomes 1000 whichever way is pressed.
    m_defaults.set(QString::fromLatin1(largeFileThresholdKey),
                   qint64(stepped(largeFileThresholdMB(), direction, thresholdRange)));
    Q_EMIT settingsChanged();
}

void CleaningSettingsViewModel::stepOldFileMonths(int direction)
{
    m_defaults.set(QString::fromLatin1(oldFileMonthsKey), qint64(stepped(oldFileMonths(), direction, monthsRange)));
    Q_EMIT settingsChanged();
}

QVariantList CleaningSettingsViewModel::excludedFolderRows() const
{
    QVariantList rows;
    // The row keeps the full path beside the abbreviated one because removeExcludedFolder matches
    // the exact stored text.
    for (const QString& path : m_excludedFolders)
        rows << QVariantMap{{QStringLiteral("path"), path},
                            {QStringLiteral("displayPath"), ScanProgressTicker::abbreviateHome(path, m_home)}};
    return rows;
}

void CleaningSettingsViewModel::loadExcludedFolders()
{
    m_excludedFolders = m_reader.strings(QString::fromLatin1(excludedFoldersKey));
    Q_EMIT excludedFoldersChanged();
}

void CleaningSettingsViewModel::addExcludedFolder()
{
    if (auto chosen = m_folderPicker->pickFolders({m_home, Tidvex::tr("Add Folder…"), true}))
        addExcludedFolders(*chosen);
}

void CleaningSettingsViewModel::addExcludedFolders(const QStringList& chosen)
{
    // The check runs against the growing list, so a path given twice in one choice is added once.
    // "/a" and "/a/" count as different folders.
    for (const QString& path : chosen)
        if (!m_excludedFolders.contains(path))
            m_excludedFolders << path;
    persistExcludedFolders();
}

void CleaningSettingsViewModel::removeExcludedFolder(const QString& path)
{
    m_excludedFolders.removeAll(path);
    persistExcludedFolders();
}

void CleaningSettingsViewModel::persistExcludedFolders()
{
    // Replaces the whole stored list, so a change made to this key elsewhere since the last load
    // is overwritten.
    m_defaults.set(QString::fromLatin1(excludedFoldersKey), m_excludedFolders);
    Q_EMIT excludedFoldersChanged();
}

int CleaningSettingsViewModel::ignoredOrphanCount() const
{
    return int(m_reader.strings(QString::fromLatin1(ignoredOrphansKey)).size());
}

QString CleaningSettingsViewModel::ignoredOrphanText() const
{
    return format(Tidvex::tr("Ignored orphans: %lld"), {qint64(ignoredOrphanCount())});
}

void CleaningSettingsViewModel::forgetIgnored()
{
    // Drops the key itself instead of storing an empty list.
    m_defaults.remove(QString::fromLatin1(ignoredOrphansKey));
    Q_EMIT ignoredOrphansChanged();
}

void CleaningSettingsViewModel::refresh()
{
    // The getters behind these signals read the defaults afresh, so emitting is enough; the held
    // folder list is reloaded by loadExcludedFolders.
    Q_EMIT settingsChanged();
    Q_EMIT ignoredOrphansChanged();
}

}  // namespace tidvex
