// The property-list reader: XML through our own parser, binary through the check and the
// library. Whatever it accepts keeps the limits it promises.
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/PropertyList.h"

using namespace tidvex;

namespace {

// Depth and number of values of an accepted document, walked without recursion.
void measure(const QVariant& root, size_t& depth, uint64_t& values)
{
    std::vector<std::pair<QVariant, size_t>> stack{{root, 1}};
    depth = 0;
    values = 0;
    while (!stack.empty()) {
        auto [v, level] = std::move(stack.back());
        stack.pop_back();
        ++values;
        depth = std::max(depth, level);
        if (v.typeId() == QMetaType::QVariantList)
            for (const QVariant& child : v.toList())
                stack.push_back({child, level + 1});
        else if (v.typeId() == QMetaType::QVariantMap)
            for (const QVariant& child : v.toMap())
                stack.push_back({child, level + 1});
    }
}

void check(const std::string& bytes, const plist::Limits& limits)
{
    const auto parsed = plist::fromData(bytes, limits);
    if (!parsed)
        return;
    fuzz::expect(parsed->isValid(), "an accepted document has a value");
    size_t depth = 0;
    uint64_t values = 0;
    measure(*parsed, depth, values);
    fuzz::expect(depth <= limits.maxDepth, "no accepted document is deeper than the limit");
    fuzz::expect(values <= limits.maxObjects, "no accepted document holds more objects than the limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes, plist::bundleMetadataLimits());
    // The general limits on small inputs only: a few kilobytes may legally expand to a million
    // objects, which is slow but not a fault.
    plist::Limits general;
    general.maxObjects = 100'000;
    check(bytes, general);
    return 0;
}
