#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QString>
#include <functional>

namespace tidvex {

// The desktop's icon of a file path, cached per lower-cased extension ("ext:pdf"), or per
// path ("path:/a/b") for names without one, so long file lists ask the desktop once per
// type. The cache is bounded (least recently used entries leave first); lookups never fail
// and are safe from any thread.
class FileIconCache {
public:
    using Lookup = std::function<QImage(const QString& path)>;
    static constexpr int defaultCapacity = 256;
    static constexpr int iconSize = 64;

    explicit FileIconCache(Lookup lookup = systemLookup(), int capacity = defaultCapacity);

    static FileIconCache& shared();

    QImage icon(const QString& path);
    int count() const;
    int capacity() const;

    // The extension of the last path component: the text after its last full stop; empty
    // when there is none, when the name ends in a full stop or when the only full stop
    // starts the name (".bashrc").
    static QString pathExtension(const QString& path);
    static QString cacheKey(const QString& path);

    // The desktop's icon through the MIME database and the icon theme, or a drawn symbol
    // (folder, application or document) when the theme has none.
    static Lookup systemLookup();
    Lookup setLookupForTesting(Lookup lookup);

private:
    mutable QMutex m_mutex;
    QCache<QString, QImage> m_cache;
    Lookup m_lookup;
};

}  // namespace tidvex
