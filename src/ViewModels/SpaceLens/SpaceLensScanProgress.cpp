/*
 * Holds the two scan counters and signals a change only when a value differs, so repeated equal
 * reports cause no redraw.
 */
#include "ViewModels/SpaceLens/SpaceLensScanProgress.h"

#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"

namespace tidvex {

SpaceLensScanProgress::SpaceLensScanProgress(QObject* parent) : QObject(parent) {}

QString SpaceLensScanProgress::bytesText() const { return QString::fromStdString(formatFileBytes(m_bytes)); }

// The count is used twice: through pluralCount() to choose the plural form, and as the number put
// into the text.
QString SpaceLensScanProgress::itemsText() const { return format(Tidvex::tr("%d items", nullptr, pluralCount(m_items)), {m_items}); }

void SpaceLensScanProgress::setBytes(qint64 bytes)
{
    if (bytes == m_bytes)
        return;
    m_bytes = bytes;
    Q_EMIT bytesChanged();
}

void SpaceLensScanProgress::setItems(int items)
{
    if (items == m_items)
        return;
    m_items = items;
    Q_EMIT itemsChanged();
}

}  // namespace tidvex
