/*
 * Each setter stores the value before it signals, so a listener reads the new one, and does
 * neither when the value equals the one held, so a repeated progress tick costs no redraw.
 */
#include "ViewModels/Cleaning/ScanActivity.h"

namespace tidvex {

void ScanActivity::setScanProgress(double value)
{
    if (m_scanProgress != value) {
        m_scanProgress = value;
        Q_EMIT scanProgressChanged();
    }
}

void ScanActivity::setCleanProgress(double value)
{
    if (m_cleanProgress != value) {
        m_cleanProgress = value;
        Q_EMIT cleanProgressChanged();
    }
}

void ScanActivity::setCurrentCategory(const QString& value)
{
    if (m_currentCategory != value) {
        m_currentCategory = value;
        Q_EMIT currentCategoryChanged();
    }
}

}  // namespace tidvex
