#pragma once

// The most heap a piece of work holds at once, for tests and benchmarks that
// bound memory. HeapPeak.cpp replaces the program's global operator new and
// delete with ones that count the bytes held: link it into a test program
// as a source of its own (it is in no library, so no other program counts).
// Memory the C library's malloc hands out directly (iconv) is not counted.

#include <cstddef>

namespace kestrin::test {

class HeapPeak {
public:
    // Starts a measurement: what is held now is the base. One at a time.
    HeapPeak();
    // The most bytes held at once since the start, beyond the base.
    std::size_t bytes() const;
    // False when the counting operator new is not linked in.
    static bool counting();

private:
    std::size_t base;
};

} // namespace kestrin::test
