/*
 * Checks the table that maps symbol names to glyphs of the icon font. A name passes two stages:
 * codepoint() must know it, and the font in the resources must really contain that character,
 * since an entry in the table alone would draw an empty box. Unknown names get the fallback glyph.
 */
#include <QtTest>

#include <QFile>
#include <QRawFont>

#include "Models/CleaningCategory.h"
#include "Views/Components/Icons.h"

using namespace tidvex;

class TestIcons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every symbol name the screens use, and every category's icon, has a glyph.
    void everyUsedSymbolIsMapped()
    {
        const QStringList used{
            "app", "app.fill", "arrow.3.trianglepath", "arrow.clockwise", "arrow.clockwise.circle",
            "arrow.up.arrow.down", "arrow.up.right.square", "bolt.fill", "checkmark", "checkmark.circle", "checkmark.circle.fill",
            "checkmark.seal.fill", "checkmark.shield.fill", "chevron.left", "chevron.right", "chevron.up.chevron.down",
            "circle.hexagongrid.fill", "circle.lefthalf.filled", "clock", "cpu", "cpu.fill", "cube.box.fill",
            "cursorarrow.click.2", "doc", "doc.fill", "doc.questionmark.fill", "doc.text", "doc.text.fill",
            "doc.zipper", "envelope.fill", "exclamationmark.triangle.fill", "folder", "folder.badge.gearshape",
            "gear", "gearshape", "gearshape.fill", "hammer.fill", "hand.wave.fill", "info.circle",
            "internaldrive", "internaldrive.fill", "leaf.fill", "lock.fill", "lock.shield", "lock.shield.fill",
            "macwindow", "magnifyingglass", "memorychip", "memorychip.fill", "minus.circle.fill", "moon.fill",
            "mug.fill", "opticaldisc", "power", "shippingbox", "shippingbox.fill", "sparkles",
            "square.grid.2x2", "square.grid.2x2.fill", "sun.max.fill", "terminal", "trash", "trash.circle.fill",
            "trash.fill", "xmark"};
        for (const QString& name : used)
            QVERIFY2(Icons::codepoint(name).has_value(), qPrintable(name));
        // The categories bring their own icon names, so a new category with an unmapped icon fails
        // here even if nobody extends the list above.
        for (auto category : Category::allCases()) {
            const QString name = QString::fromStdString(Category::icon(category));
            QVERIFY2(Icons::codepoint(name).has_value(), qPrintable(name));
        }
        // Equal sizes rule out entries in the table that the list doesn't have. A symbol added to
        // or dropped from the table has to be changed in the list as well, and the list must stay
        // free of duplicates.
        QCOMPARE(Icons::symbolNames().size(), used.size());
    }

    // The mapped glyphs exist in the font bundled into the resources (not merely in the table).
    void glyphsExistInTheBundledFont()
    {
        QFile file(QString::fromLatin1(Icons::fontResource));
        QVERIFY2(file.open(QIODevice::ReadOnly), "the icon font is not in the resources");
        // Built from the resource's own bytes, so a font of the same name installed on the machine
        // can't stand in for it. The size of 24 has no bearing on which characters are present.
        const QRawFont font(file.readAll(), 24);
        QVERIFY(font.isValid());
        QCOMPARE(font.familyName(), QString("Material Icons"));
        for (const QString& name : Icons::symbolNames()) {
            // The names come from the table itself, so the optional holds a value. A QChar is one
            // UTF-16 unit, which limits the glyphs to code points up to 0xFFFF.
            const QChar glyph(*Icons::codepoint(name));
            QVERIFY2(font.supportsCharacter(glyph), qPrintable(name + " -> " + Icons::materialName(name)));
        }
        QVERIFY(font.supportsCharacter(QChar(Icons::fallbackCodepoint())));
    }

    void unknownNamesFallBack()
    {
        // codepoint() reports an unknown name as empty, while glyph() hides the gap, so callers
        // who need to know must ask the former.
        QVERIFY(!Icons::codepoint("no.such.symbol").has_value());
        QCOMPARE(Icons::glyph("no.such.symbol"), QString(QChar(Icons::fallbackCodepoint())));
        QCOMPARE(Icons::glyph("trash.fill"), QString(QChar(0xe872)));
        QCOMPARE(Icons::materialName("sparkles"), QString("auto_awesome"));
        QCOMPARE(Icons::codepoint("Trash.Fill"), std::nullopt);  // names are exact
    }

    void fontRegistersWithTheApplication()
    {
        // The family is available under this name only once the font has been registered with the
        // running application.
        QCOMPARE(Icons::family(), QString("Material Icons"));
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
