#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tidvex {

// Symbol names (as the screens name them, e.g. "trash.fill") mapped to glyphs of the
// bundled Material Icons font. The symbol names stay the keys everywhere; this table is the
// only place that knows the font.
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    static constexpr const char* fontResource = ":/Tidvex/Views/fonts/MaterialIcons-Regular.ttf";

    explicit Icons(QObject* parent = nullptr);

    // Registers the bundled font once (needs a GUI application) and gives its family.
    static QString family();

    // The glyph of a symbol name; the fallback glyph for a name the table does not know.
    Q_INVOKABLE static QString glyph(const QString& symbolName);
    static std::optional<char16_t> codepoint(const QString& symbolName);
    // The Material Icons name a symbol maps to (for diagnostics and the gallery).
    Q_INVOKABLE static QString materialName(const QString& symbolName);
    Q_INVOKABLE static QStringList symbolNames();
    static char16_t fallbackCodepoint();
};

}  // namespace tidvex
