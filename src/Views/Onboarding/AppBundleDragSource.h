#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

class QMimeData;
class QQuickItem;

namespace tidvex {

// What the draggable application icon hands a drop target: the file URL of the program
// as a `text/uri-list` drag. A Linux desktop has no application bundle; the program's
// desktop entry ("<application id>.desktop" in the XDG data folders) stands for it where one is
// installed, else the running executable.
class AppBundleDragSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString suggestedName READ suggestedName CONSTANT)

public:
    // Where to look, in order: the user's data folder, then the system's data folders.
    struct Lookup {
        std::string dataHome;
        std::vector<std::string> dataDirs;
        std::string executable;
    };
    // From $XDG_DATA_HOME / $XDG_DATA_DIRS (relative entries ignored, as the XDG rules
    // say), the home folder and /proc/self/exe; the default system folders go through
    // paths::system().
    static Lookup standardLookup();
    // The first desktop entry that is a regular file (links followed), else the executable.
    static std::string bundlePath(const Lookup& lookup);

    explicit AppBundleDragSource(QObject* parent = nullptr);
    // Tests give the lookup; the default constructor uses standardLookup().
    explicit AppBundleDragSource(const Lookup& lookup, QObject* parent = nullptr);

    const std::string& path() const { return m_path; }
    QUrl url() const;
    // The last path component, the name a drop target would give the item.
    QString suggestedName() const;

    // A new mime data object holding url() as the only URL; the caller owns it.
    QMimeData* makeMimeData() const;
    // Starts, from the event loop just after this call, a copy-or-link drag of url() with
    // the icon as its image (at the pixel density of `source`'s window); the outcome of the
    // drop is not looked at.
    Q_INVOKABLE void startDrag(QQuickItem* source);

private:
    std::string m_path;
    bool m_dragging = false;
};

}  // namespace tidvex
