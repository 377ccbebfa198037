/*
 * Builds a new collator on each call, so a caller may adjust its own copy freely.
 */
#include "Logic/Utilities/NameOrder.h"

namespace tidvex {

QCollator appNameCollator()
{
    QCollator collator;
    if (collator.locale().language() == QLocale::C)
        collator.setLocale(QLocale(QLocale::English));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace tidvex
