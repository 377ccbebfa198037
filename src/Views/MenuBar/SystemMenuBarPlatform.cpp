/*
 * Builds the tray monitor's desktop pieces and draws its pictures into images. One QML engine,
 * made on first need, serves both the popover and the symbol lookup, so a popover must be
 * destroyed before this object. Pictures come from an SVG resource or from a glyph of the icon
 * font, and actions travel by name through Qt's meta-object system until one object accepts them.
 */
#include "Views/MenuBar/SystemMenuBarPlatform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSvgRenderer>
#include <QWindow>

#include "Platform/Logger.h"
#include "Views/MenuBar/PopoverWindow.h"
#include "Services/Gui/TrayStatusItem.h"

namespace tidvex {
namespace {

// The icon font's family and a symbol's glyph come from the views module's symbol table,
// through a file of the module; the engine finds the module through its import path.
constexpr const char* symbolLookupUrl = "qrc:/Tidvex/Views/MenuBar/MenuBarSymbolLookup.qml";

bool invokeAction(QObject* responder, const QByteArray& name)
{
    if (!responder)
        return false;
    const QMetaObject* meta = responder->metaObject();
    // Only signals, slots and invokable methods are in the meta-object, so a plain C++ method is
    // not found and gives -1.
    const int index = meta->indexOfMethod(QByteArray(name + "()").constData());
    if (index < 0)
        return false;
    // The direct call has finished when this returns. The result tells whether the call was made,
    // not what the method answered.
    return meta->method(index).invoke(responder, Qt::DirectConnection);
}

}  // namespace

SystemMenuBarPlatform::SystemMenuBarPlatform() = default;
SystemMenuBarPlatform::~SystemMenuBarPlatform() = default;

QQmlEngine& SystemMenuBarPlatform::engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }
    return *m_engine;
}

std::unique_ptr<MenuBarStatusItem> SystemMenuBarPlatform::makeStatusItem()
{
    return std::make_unique<TrayStatusItem>();
}

std::unique_ptr<MenuBarPopover> SystemMenuBarPlatform::makePopover(SystemMonitor& monitor)
{
    return std::make_unique<PopoverWindow>(engine(), monitor);
}

std::optional<QImage> SystemMenuBarPlatform::assetImage(const QString& name)
{
    const QString path = QString::fromLatin1(assetFolder) + name + QStringLiteral(".svg");
    if (!QFile::exists(path))
        return std::nullopt;
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return std::nullopt;
    QSize size = renderer.defaultSize();
    // An empty size cannot be scaled in proportion, so a square takes its place. Otherwise the
    // longer side becomes 36: a 24 x 12 picture is drawn at 36 x 18.
    if (size.isEmpty())
        size = QSize(imagePixels, imagePixels);
    size.scale(imagePixels, imagePixels, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage SystemMenuBarPlatform::symbolImage(const QString& symbolName)
{
    QImage image(imagePixels, imagePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A qrc file loads synchronously, so the object can be created on the next line without
    // waiting for a status change.
    QQmlComponent component(&engine(), QUrl(QString::fromLatin1(symbolLookupUrl)));
    std::unique_ptr<QObject> lookup(
        component.createWithInitialProperties({{QStringLiteral("name"), symbolName}}));
    if (!lookup) {
        Logger::shared().log("Symbol image failed: " + component.errorString().toStdString(), LogLevel::error,
                             "symbolImage(_:)");
        // The caller still gets a full-size image, fully transparent, rather than a null one.
        return image;
    }
    QFont font(lookup->property("family").toString());
    font.setPixelSize(imagePixels);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, lookup->property("glyph").toString());
    return image;
}

QList<QWindow*> SystemMenuBarPlatform::windows() const { return QGuiApplication::topLevelWindows(); }

void SystemMenuBarPlatform::makeKeyAndOrderFront(QWindow* window)
{
    if (!window)
        return;
    // Clears just the minimized bit, leaving a maximized or full-screen state as it was.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

bool SystemMenuBarPlatform::sendAction(const QByteArray& name)
{
    if (invokeAction(QGuiApplication::focusWindow(), name))
        return true;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    if (invokeAction(application, name))
        return true;
    // Searches direct children only. Returning at the first success also keeps the loop off a
    // child list that the action may have changed.
    for (QObject* child : application->children())
        if (invokeAction(child, name))
            return true;
    return false;
}

void SystemMenuBarPlatform::terminate() { QCoreApplication::quit(); }

}  // namespace tidvex
