#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <mutex>
#include <new>
#include <type_traits>

namespace tidvex {

// An append-only array of trivially copyable elements whose addresses never move: segment k
// holds (1 << BaseShift) << k elements, so 32 - BaseShift segments cover every 32-bit index
// and growing never copies. Threads reserve runs of consecutive elements with one atomic
// add and may write their own elements while others reserve more. Segments are mapped
// from the system directly, so a page costs memory only once written and the store never
// mixes with (or fragments) the threads' malloc arenas.
template <typename T, unsigned BaseShift>
class SegmentedArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr uint32_t npos = UINT32_MAX;

    SegmentedArray() = default;
    SegmentedArray(const SegmentedArray&) = delete;
    SegmentedArray& operator=(const SegmentedArray&) = delete;
    ~SegmentedArray()
    {
        for (unsigned k = 0; k < maxSegments; ++k)
            if (T* segment = m_segments[k].load(std::memory_order_relaxed))
                ::munmap(segment, segmentBytes(k));
    }

    // Reserves `count` consecutive elements (never split across segments) and returns the
    // first index, or npos when the index space is exhausted. A run that would cross a
    // segment end is abandoned and taken again further on; the skipped elements stay unused.
    uint32_t reserve(uint32_t count)
    {
        if (count == 0)
            return 0;
        for (;;) {
            const uint64_t first = m_reserved.fetch_add(count, std::memory_order_relaxed);
            const uint64_t last = first + count - 1;
            if (last >= npos)
                return npos;
            unsigned firstSegment, lastSegment;
            uint64_t offset;
            locate(first, firstSegment, offset);
            locate(last, lastSegment, offset);
            if (!ensure(lastSegment))
                return npos;
            if (firstSegment == lastSegment)
                return uint32_t(first);
        }
    }

    T& operator[](uint32_t index)
    {
        unsigned segment;
        uint64_t offset;
        locate(index, segment, offset);
        return m_segments[segment].load(std::memory_order_acquire)[offset];
    }
    const T& operator[](uint32_t index) const { return const_cast<SegmentedArray&>(*this)[index]; }

    // Elements handed out so far, abandoned ones included.
    uint64_t reservedCount() const { return m_reserved.load(std::memory_order_relaxed); }

private:
    static constexpr unsigned maxSegments = 32 - BaseShift;

    static size_t segmentBytes(unsigned segment) { return sizeof(T) * (size_t(1) << (BaseShift + segment)); }

    static void locate(uint64_t index, unsigned& segment, uint64_t& offset)
    {
        const uint64_t q = (index >> BaseShift) + 1;
        segment = unsigned(63 - __builtin_clzll(q));
        offset = index - (((uint64_t(1) << segment) - 1) << BaseShift);
    }

    bool ensure(unsigned segment)
    {
        if (segment >= maxSegments)
            return false;
        if (m_segments[segment].load(std::memory_order_acquire))
            return true;
        std::lock_guard lock(m_growMutex);
        if (m_segments[segment].load(std::memory_order_relaxed))
            return true;
        void* memory = ::mmap(nullptr, segmentBytes(segment), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return false;
        m_segments[segment].store(static_cast<T*>(memory), std::memory_order_release);
        return true;
    }

    std::atomic<T*> m_segments[maxSegments] = {};
    std::atomic<uint64_t> m_reserved{0};
    std::mutex m_growMutex;
};

}  // namespace tidvex
