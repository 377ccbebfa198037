#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class QWindow;

namespace tidvex {

// Keeps a window's first size and place within its screen's available area (the panels
// excluded): a window taller than that area opens with its bottom edge off the screen, where
// it cannot be resized. Only a screen smaller than the window's minimum gets the minimum.
class WindowFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WindowFit(QObject* parent = nullptr) : QObject(parent) {}

    // The size of `window`'s content: `preferred` where the available area has room for it
    // with the window's frame, smaller where not, never below `minimum`.
    Q_INVOKABLE static QSize fittedSize(QWindow* window, QSize preferred, QSize minimum);

    // Until `window` has been shown inside its screen's available area, each time it is
    // shown or moved: shrinks it (not below its minimum) and moves it so the frame, now
    // known, lies inside that area. Called again (the window has taken another size), it
    // starts over.
    Q_INVOKABLE static void keepOnScreen(QWindow* window);

    // The rules, apart from any window.
    static QSize fitted(QSize preferred, QSize minimum, QSize available, QMargins frame);
    // `frame` moved the least distance that puts it inside `available`, or, when it is larger,
    // its top left corner on the area's.
    static QRect placed(QRect frame, QRect available);
};

}  // namespace tidvex
