#pragma once

#include <QByteArrayView>
#include <QUuid>

#include "SpaceLens/SpaceLensNode.h"

namespace tidvex {

// The tree stores no ids (SpaceLensTree derives them); the screens speak QUuid and text.
inline QUuid toQUuid(const SpaceLensNodeId& id)
{
    uint8_t bytes[16];
    id.toBytes(bytes);
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes), 16));
}

inline QUuid nodeUuid(const SpaceLensNode& node) { return toQUuid(node.id()); }

}  // namespace tidvex
