#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <vector>

#include "SpaceLens/SpaceLensNode.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"
#include "ViewModels/SpaceLens/BubbleLayout.h"

namespace tidvex {

// What the bubble map draws of the Space Lens current folder: one bubble for each of its 24
// largest children and one "Other" bubble for the rest (folded small items and every child
// after the 24th), placed by the layout cache in a canvas of the map's size. Each row holds
// everything a bubble shows (centre, radius, colours, label sizes, tooltip), so QML only
// places and paints. The map also answers which bubble is under a point and what a tap on
// it does. Rows keep copies of the nodes' fields, never the nodes, so an old tree is still
// released off the GUI thread. Main thread only.
class BubbleMapModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::SpaceLensViewModel* lens READ lens WRITE setLens NOTIFY lensChanged)
    Q_PROPERTY(double canvasWidth READ canvasWidth WRITE setCanvasWidth NOTIFY canvasChanged)
    Q_PROPERTY(double canvasHeight READ canvasHeight WRITE setCanvasHeight NOTIFY canvasChanged)
    // Both at once: the map's size. A resize lays the bubbles out once, however its width
    // and height arrive (see setCanvasSize).
    Q_PROPERTY(QSizeF canvasSize READ canvasSize WRITE setCanvasSize NOTIFY canvasChanged)
    // The colour scheme the secondary colour of file bubbles follows.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // The row under the pointer, -1 for none (set by the map's hover handler).
    Q_PROPERTY(int hoveredRow READ hoveredRow WRITE setHoveredRow NOTIFY hoveredRowChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Id of the folder shown, "" for none; its changes are the ones the map animates.
    Q_PROPERTY(QString folderId READ folderId NOTIFY folderIdChanged)
    // Bytes the "Other" bubble stands for (0: no such bubble).
    Q_PROPERTY(qint64 remainder READ remainder NOTIFY countChanged)

public:
    static constexpr int maxChildren = 24;
    static constexpr double labelMinRadius = 28;       // a child's label needs r above this
    static constexpr double otherLabelMinRadius = 26;  // the "Other" label needs r above this

    enum Role {
        NodeIdRole = Qt::UserRole + 1,
        NameRole,
        SizeRole,
        SizeTextRole,
        IsOtherRole,
        IsFolderRole,        // can be entered: a directory that is not a package
        IsAccessDeniedRole,
        IsSelectedRole,
        HoveringRole,        // under the pointer (never the "Other" bubble)
        CenterXRole,
        CenterYRole,
        RadiusRole,
        TintRole,
        FillTopRole,         // the fill gradient, top to bottom
        FillBottomRole,
        BorderColorRole,     // inner border, pointer away
        BorderWidthRole,
        ShadowColorRole,
        ShadowBlurRole,
        HoverBorderColorRole,  // the same under the pointer (the map blends between them)
        HoverShadowColorRole,
        HoverShadowBlurRole,
        ShowsLabelRole,
        TitleFontSizeRole,   // the name ("Other" in the "Other" bubble)
        DetailFontSizeRole,  // the byte count
        LockFontSizeRole,
        LabelMaxWidthRole,
        ToolTipRole,
    };
    Q_ENUM(Role)

    // How one bubble is painted.
    struct BubbleStyle {
        QColor fillTop;
        QColor fillBottom;
        QColor border;
        double borderWidth = 1;
        QColor shadow;
        double shadowBlur = 4;
    };

    explicit BubbleMapModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    SpaceLensViewModel* lens() const { return m_lens; }
    void setLens(SpaceLensViewModel* lens);
    double canvasWidth() const { return m_canvasWidth; }
    void setCanvasWidth(double width);
    double canvasHeight() const { return m_canvasHeight; }
    void setCanvasHeight(double height);
    QSizeF canvasSize() const { return QSizeF(m_canvasWidth, m_canvasHeight); }
    // The first size lays out at once; a change of a laid-out map waits for the event loop,
    // so a width and a height set one after the other make one layout.
    void setCanvasSize(QSizeF size);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    int hoveredRow() const { return m_hoveredRow; }
    void setHoveredRow(int row);
    int count() const { return int(m_rows.size()); }
    QString folderId() const;
    qint64 remainder() const;

    // The row of the bubble whose circle holds the point (canvas coordinates), -1 for none.
    Q_INVOKABLE int bubbleAt(double x, double y) const;
    // A tap on a bubble: a folder is entered, a file, link or package is selected or
    // deselected; the "Other" bubble does nothing.
    Q_INVOKABLE void activate(int row);
    // Whether the bubble has the "Reveal in Finder" menu (every child, not "Other").
    Q_INVOKABLE bool hasContextMenu(int row) const;
    Q_INVOKABLE void revealInFinder(int row);
    // The same row's value by role name (tests and the tooltip).
    Q_INVOKABLE QVariant get(int row, const QString& roleName) const;
    int packCount() const { return m_cache.packCount(); }

    // --- the rules, for tests ---
    // The first 24 children of the folder, largest first; none without a folder.
    static std::vector<SpaceLensNode::Ptr> displayedChildren(const SpaceLensNode* folder);
    // The folder's size less the shown children's, or 0 when that is below 1 byte.
    static int64_t remainderOf(const SpaceLensNode* folder, const std::vector<SpaceLensNode::Ptr>& shown);
    // The blue ramp of folder and package bubbles, from Tint.blue (index 0) to the colour of
    // Tint.cyan (index 23).
    static QColor folderTint(int index);
    // Orange for an unreadable folder, the ramp for folders and packages, else the secondary
    // colour of the scheme.
    static QColor tint(bool isAccessDenied, bool isDirectory, bool isPackage, int index, bool dark);
    static BubbleStyle bubbleStyle(const QColor& tint, bool selected, bool hovering);
    static BubbleStyle otherStyle(bool dark);
    static bool showsLabel(double radius, bool isOther);
    static double titleFontSize(double radius, bool isOther);
    static double detailFontSize(double radius, bool isOther);
    static double lockFontSize(double radius);

Q_SIGNALS:
    void lensChanged();
    void canvasChanged();
    void darkChanged();
    void hoveredRowChanged();
    void countChanged();
    void folderIdChanged();

private:
    struct Row {
        bool isOther = false;
        QUuid id;  // null for "Other"
        QString name;
        int64_t size = 0;
        bool isDirectory = false;
        bool isPackage = false;
        bool isAccessDenied = false;
        BubbleLayout::Placement placement;
    };

    void rebuild();
    void rebuildForCanvas();
    void selectionDidChange();
    QString idText(const Row& row) const;
    bool isSelected(const Row& row) const;
    QColor rowTint(const Row& row) const;

    QPointer<SpaceLensViewModel> m_lens;
    QMetaObject::Connection m_treeConnection;
    QMetaObject::Connection m_selectionConnection;
    double m_canvasWidth = 0;
    double m_canvasHeight = 0;
    bool m_dark = false;
    int m_hoveredRow = -1;
    bool m_canvasRebuildQueued = false;
    std::optional<QUuid> m_folderId;
    BubbleLayoutCache m_cache;
    std::vector<Row> m_rows;
};

}  // namespace tidvex
