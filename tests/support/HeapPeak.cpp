/*
 * Replaces the global operator new and delete forms below with ones that keep a running total of
 * heap bytes held and a shared high-water mark. HeapPeak resets that mark to the current total and
 * reports how far it rose above it. The counted flag shows that the counting allocator ran at all.
 */
#include "support/HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
std::atomic<bool> counted{false};

void* take(std::size_t size) noexcept
{
    // A zero-byte request still asks malloc for one byte, so new returns a real pointer that give
    // can measure and free.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        return nullptr;
    counted.store(true, std::memory_order_relaxed);
    // This counts the usable size, not the requested one, because give subtracts the same figure
    // and the total then returns exactly to where it was.
    const std::size_t now = held.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t high = peak.load();
    // The peak only ever rises. On failure, compare_exchange_weak reloads high, and the loop stops
    // once another thread has stored a value at least as large.
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
    return p;
}

void give(void* p) noexcept
{
    if (!p)
        return;
    held.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void* takeOrThrow(std::size_t size)
{
    if (void* p = take(size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return takeOrThrow(size); }
void* operator new[](std::size_t size) { return takeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }

namespace kestrin::test {

HeapPeak::HeapPeak() : base(held.load())
{
    // The peak starts at the base, so bytes() reads 0 until the work holds more than the base.
    peak.store(base);
}

std::size_t HeapPeak::bytes() const
{
    const std::size_t high = peak.load();
    // This gives 0 rather than an unsigned wrap when the peak never rose above the base.
    return high > base ? high - base : 0;
}

bool HeapPeak::counting()
{
    // A call of the function itself, which no compiler leaves out.
    ::operator delete(::operator new(1));
    return counted.load();
}

} // namespace kestrin::test
