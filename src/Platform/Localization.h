#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

// Every interface text lives in one translation context, "Tidvex", shared with the QML's
// qsTranslate("Tidvex", ...): Tidvex::tr("Scan") is what lupdate extracts into the tables.
class Tidvex {
    Q_DECLARE_TR_FUNCTIONS(Tidvex)
};

namespace tidvex {

// The English text is the translation key. localized() looks up a key held in data (marked
// with QT_TRANSLATE_NOOP("Tidvex", ...) where it is written); format() then fills
// printf-style placeholders in order: "%@" (text), "%lld" and "%d" (integers), positional
// forms such as "%1$@", and "%%" for a percent sign. A counted text is looked up with its
// count first (Tidvex::tr(key, nullptr, pluralCount(n))) so the table picks the plural form,
// and the numbers are filled in after.
QString localized(const char* key);
QString format(const QString& pattern, const QVariantList& arguments);
inline int pluralCount(qint64 count) { return int(std::clamp<qint64>(count, 0, INT_MAX)); }

// The locale dates, relative dates and numbers are written in for this launch ("ja",
// "zh_Hant", "en_GB"): Qt's default locale and ICU's.
void setFormattingLocale(const QString& name);

// "Zero KB" and "N bytes" looked up in the tables; set as the byte formatter's words by the
// window program (see setSmallByteCountText).
std::string smallByteCountText(uint64_t count, const std::string& digits);

}  // namespace tidvex
