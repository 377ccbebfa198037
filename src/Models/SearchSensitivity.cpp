/*
 * Translates each sensitivity level to its stored title and its option text through one static
 * table. The two getters index the table by the enum's numeric value, while the reverse lookup
 * scans it for an equal title, so a title produced here reads back as the same level. The texts
 * are only marked for translation and are returned untranslated.
 */
#include "Models/SearchSensitivity.h"

#include <QtGlobal>

namespace tidvex::Sensitivity {
namespace {

struct Row {
    SearchSensitivity sensitivity;
    const char* raw;
    const char* description;
};

const std::vector<Row>& table()
{
    // Row order must follow the enum's declaration order, since the value is the index: deep is 2
    // and reads the third row.
    static const std::vector<Row> rows = {
        {SearchSensitivity::strict, QT_TRANSLATE_NOOP("Tidvex", "Strict"), QT_TRANSLATE_NOOP("Tidvex", "Exact bundle ID and name matches only. Safest option.")},
        {SearchSensitivity::enhanced, QT_TRANSLATE_NOOP("Tidvex", "Enhanced"), QT_TRANSLATE_NOOP("Tidvex", "Includes partial name matching and bundle ID components.")},
        {SearchSensitivity::deep, QT_TRANSLATE_NOOP("Tidvex", "Deep"), QT_TRANSLATE_NOOP("Tidvex", "Includes company name, entitlements, and team identifier matching.")},
    };
    return rows;
}

}  // namespace

QString rawValue(SearchSensitivity sensitivity) { return QString::fromLatin1(table()[size_t(sensitivity)].raw); }

const char* description(SearchSensitivity sensitivity) { return table()[size_t(sensitivity)].description; }

const std::vector<SearchSensitivity>& allCases()
{
    static const std::vector<SearchSensitivity> all = {SearchSensitivity::strict, SearchSensitivity::enhanced,
                                                       SearchSensitivity::deep};
    return all;
}

std::optional<SearchSensitivity> fromRawValue(const QString& raw)
{
    // The match is exact and case-sensitive: "Deep" is found, "deep" gives nullopt.
    for (const Row& row : table())
        if (raw == QLatin1String(row.raw))
            return row.sensitivity;
    return std::nullopt;
}

}  // namespace tidvex::Sensitivity
