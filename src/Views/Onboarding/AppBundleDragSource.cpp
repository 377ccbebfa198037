#include "AppBundleDragSource.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Platform/PathText.h"

namespace tidvex {

namespace {

// Absolute entries only: the XDG rules say relative ones are invalid and to be ignored.
std::vector<std::string> absoluteEntries(const char* value)
{
    std::vector<std::string> out;
    if (!value)
        return out;
    std::string_view rest(value);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (!entry.empty() && entry.front() == '/')
            out.emplace_back(entry);
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return out;
}

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

AppBundleDragSource::Lookup AppBundleDragSource::standardLookup()
{
    Lookup lookup;
    const auto home = absoluteEntries(std::getenv("XDG_DATA_HOME"));
    lookup.dataHome = home.empty() ? paths::append(paths::homeDirectory(), ".local/share") : home.front();
    lookup.dataDirs = absoluteEntries(std::getenv("XDG_DATA_DIRS"));
    if (lookup.dataDirs.empty())
        lookup.dataDirs = {paths::system("/usr/local/share"), paths::system("/usr/share")};
    lookup.executable = paths::executablePath();
    return lookup;
}

std::string AppBundleDragSource::bundlePath(const Lookup& lookup)
{
    std::vector<std::string> folders;
    if (!lookup.dataHome.empty())
        folders.push_back(lookup.dataHome);
    folders.insert(folders.end(), lookup.dataDirs.begin(), lookup.dataDirs.end());
    const std::string entryName = paths::desktopEntryName();
    for (const auto& folder : folders) {
        const std::string candidate = paths::append(paths::append(folder, "applications"), entryName);
        if (isRegularFile(candidate))
            return candidate;
    }
    return lookup.executable;
}

AppBundleDragSource::AppBundleDragSource(QObject* parent) : AppBundleDragSource(standardLookup(), parent) {}

AppBundleDragSource::AppBundleDragSource(const Lookup& lookup, QObject* parent)
    : QObject(parent), m_path(bundlePath(lookup))
{
}

QUrl AppBundleDragSource::url() const
{
    if (m_path.empty())
        return {};
    return QUrl::fromLocalFile(pathText(m_path));
}

QString AppBundleDragSource::suggestedName() const { return pathText(paths::lastComponent(m_path)); }

QMimeData* AppBundleDragSource::makeMimeData() const
{
    auto* data = new QMimeData;
    if (!m_path.empty())
        data->setUrls({url()});
    return data;
}

void AppBundleDragSource::startDrag(QQuickItem* source)
{
    // A drag runs its own event loop: a second start from inside it is ignored, and there
    // is nothing to drag without a path.
    if (m_dragging || m_path.empty())
        return;
    m_dragging = true;

    const qreal ratio = source && source->window() ? source->window()->devicePixelRatio() : qApp->devicePixelRatio();
    const int side = 56;
    QPixmap image(QSize(side, side) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/Tidvex/Views/Resources/AppIcon.svg"));
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }

    // The drag's event loop keeps the permission flow running: a grant can close the sheet
    // and destroy this object, the source item and the handler that started the drag before
    // the drag ends. So the drag runs from the application's own event loop, hangs off the
    // application object, and touches this object afterwards only if it still exists.
    QPointer<AppBundleDragSource> self(this);
    QMimeData* data = makeMimeData();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, data, image, side] {
            auto* drag = new QDrag(QCoreApplication::instance());
            drag->setMimeData(data);
            drag->setPixmap(image);
            drag->setHotSpot(QPoint(side / 2, side / 2));
            // Qt disposes of the drag object itself once the drag is over.
            drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
            if (self)
                self->m_dragging = false;
        },
        Qt::QueuedConnection);
}

}  // namespace tidvex
