/*
 * Translates the screens' symbol names into characters of the icon font and registers that font.
 * One static table holds the data; a hash built from it on first use answers the lookups by name,
 * while symbolNames walks the table itself. Drawing a symbol takes both glyph for the character
 * and family for the font it belongs to.
 */
#include "Views/Components/Icons.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <vector>

namespace tidvex {
namespace {

// One symbol name with its Material Icons name and codepoint. The strings are literals, so the
// pointers stay valid for the whole run.
struct Row {
    const char* symbol;
    const char* material;
    char16_t codepoint;
};

// Built once and never changed afterwards, which the row pointers kept by index rely on. Several
// symbols may share a glyph: "trash" and "trash.fill" both give 0xe872. Symbol names must be
// unique, since in the hash a later row would replace an earlier one.
const std::vector<Row>& table()
{
    static const std::vector<Row> rows{
        {"app", "crop_square", 0xe3c6},
        {"app.fill", "square", 0xeb36},
        {"arrow.3.trianglepath", "recycling", 0xe760},
        {"arrow.clockwise", "refresh", 0xe5d5},
        {"arrow.clockwise.circle", "refresh", 0xe5d5},
        {"arrow.up.arrow.down", "swap_vert", 0xe8d5},
        {"arrow.up.right.square", "open_in_new", 0xe89e},
        {"bolt.fill", "bolt", 0xea0b},
        {"checkmark", "check", 0xe5ca},
        {"checkmark.circle", "check_circle_outline", 0xe92d},
        {"checkmark.circle.fill", "check_circle", 0xe86c},
        {"checkmark.seal.fill", "verified", 0xef76},
        {"checkmark.shield.fill", "verified_user", 0xe8e8},
        {"chevron.left", "chevron_left", 0xe5cb},
        {"chevron.right", "chevron_right", 0xe5cc},
        {"chevron.up.chevron.down", "unfold_more", 0xe5d7},
        {"circle.hexagongrid.fill", "bubble_chart", 0xe6dd},
        {"circle.lefthalf.filled", "contrast", 0xeb37},
        {"clock", "schedule", 0xe8b5},
        {"cpu", "memory", 0xe322},
        {"cpu.fill", "memory", 0xe322},
        {"cube.box.fill", "view_in_ar", 0xe9fe},
        {"cursorarrow.click.2", "ads_click", 0xe762},
        {"doc", "insert_drive_file", 0xe24d},
        {"doc.fill", "insert_drive_file", 0xe24d},
        {"doc.questionmark.fill", "quiz", 0xf04c},
        {"doc.text", "description", 0xe873},
        {"doc.text.fill", "description", 0xe873},
        {"doc.zipper", "folder_zip", 0xeb2c},
        {"envelope.fill", "email", 0xe0be},
        {"exclamationmark.triangle.fill", "warning", 0xe002},
        {"folder", "folder", 0xe2c7},
        {"folder.badge.gearshape", "folder_special", 0xe617},
        {"gear", "settings", 0xe8b8},
        {"gearshape", "settings", 0xe8b8},
        {"gearshape.fill", "settings", 0xe8b8},
        {"hammer.fill", "hardware", 0xea59},
        {"hand.wave.fill", "waving_hand", 0xe766},
        {"info.circle", "info_outline", 0xe88f},
        {"internaldrive", "storage", 0xe1db},
        {"internaldrive.fill", "storage", 0xe1db},
        {"leaf.fill", "eco", 0xea35},
        {"lock.fill", "lock", 0xe897},
        {"lock.shield", "security", 0xe32a},
        {"lock.shield.fill", "security", 0xe32a},
        {"macwindow", "web_asset", 0xe069},
        {"magnifyingglass", "search", 0xe8b6},
        {"memorychip", "developer_board", 0xe30d},
        {"memorychip.fill", "developer_board", 0xe30d},
        {"minus.circle.fill", "remove_circle", 0xe15c},
        {"moon.fill", "dark_mode", 0xe51c},
        {"mug.fill", "local_cafe", 0xe541},
        {"opticaldisc", "album", 0xe019},
        {"power", "power_settings_new", 0xe8ac},
        {"shippingbox", "inventory_2", 0xe1a1},
        {"shippingbox.fill", "inventory_2", 0xe1a1},
        {"sparkles", "auto_awesome", 0xe65f},
        {"square.grid.2x2", "grid_view", 0xe9b0},
        {"square.grid.2x2.fill", "grid_view", 0xe9b0},
        {"sun.max.fill", "light_mode", 0xe518},
        {"terminal", "terminal", 0xeb8e},
        {"trash", "delete", 0xe872},
        {"trash.circle.fill", "delete_forever", 0xe92b},
        {"trash.fill", "delete", 0xe872},
        {"xmark", "close", 0xe5cd},
    };
    return rows;
}

const QHash<QString, const Row*>& index()
{
    static const QHash<QString, const Row*> map = [] {
        QHash<QString, const Row*> m;
        // Taken by reference, because the address of a copy would dangle after the loop step.
        for (const Row& r : table())
            m.insert(QString::fromLatin1(r.symbol), &r);
        return m;
    }();
    return map;
}

}  // namespace

Icons::Icons(QObject* parent) : QObject(parent)
{
    // Called for its side effect: the font is registered as soon as the singleton is created,
    // before QML reads the family or a glyph.
    family();
}

// The name is kept in a static, so the font is registered only once. Without a GUI application the
// static stays empty and a later call tries again.
QString Icons::family()
{
    static QString name;
    if (name.isEmpty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(fontResource));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A font that failed to load has no families; the standard name is then stored, so loading
        // is not repeated and an installed font of that name can still serve.
        name = families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }
    return name.isEmpty() ? QStringLiteral("Material Icons") : name;
}

char16_t Icons::fallbackCodepoint()
{
    return 0xe8fd;  // help_outline
}

// An unknown name gives an empty optional, so callers can tell it from a symbol that really maps
// to the fallback.
std::optional<char16_t> Icons::codepoint(const QString& symbolName)
{
    const auto* row = index().value(symbolName, nullptr);
    if (!row)
        return std::nullopt;
    return row->codepoint;
}

QString Icons::glyph(const QString& symbolName)
{
    // One QChar is enough, since every codepoint in the table fits in 16 bits. "trash" gives the
    // character 0xe872, an unknown name 0xe8fd.
    return QString(QChar(codepoint(symbolName).value_or(fallbackCodepoint())));
}

// Unlike glyph, this does not fall back: an unknown name gives an empty string.
QString Icons::materialName(const QString& symbolName)
{
    const auto* row = index().value(symbolName, nullptr);
    return row ? QString::fromLatin1(row->material) : QString();
}

// Keeps the order of the table, which the hash would not.
QStringList Icons::symbolNames()
{
    QStringList names;
    for (const Row& r : table())
        names.append(QString::fromLatin1(r.symbol));
    return names;
}

}  // namespace tidvex
