#pragma once

#include "store/EventStore.h"

#include <array>
#include <cstdint>

namespace kestrin::test {

// The store's insides, for tests that need a state no command or load
// leaves behind (any bytes in any slot, a count that disagrees with the
// file, a pending code on the channel). Everything else goes through the
// store's accessors and commands.
struct StoreAccess {
    static std::array<TBdayRecord, kRecordSlots>& records(EventStore& store) { return store.recs; }
    static void setCount(EventStore& store, int count) { store.NumRecs = count; }
    static void setWarnDays(EventStore& store, std::int32_t days) { store.WarnDays = days; }
    static RecordFile& file(EventStore& store) { return store.RecFile; }
};

} // namespace kestrin::test
