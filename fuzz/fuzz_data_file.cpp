// Loads any bytes as the data file, sorts them every way and saves them back.
// Checks that the load never crashes, that a save writes back exactly the
// whole records it read, and that the fast sort agrees with the exchange sort.
#include "FuzzFolder.h"

#include "platform/Messages.h"
#include "store/EventStore.h"
#include "store/Ordering.h"
#include "support/QuietMessages.h"
#include "support/StoreAccess.h"
#include "support/VectorTextList.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace kestrin;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    test::QuietMessages messages;
    Locations where;
    where.DataFolder = fuzzFolder();
    SetDataPaths(where);
    DateSettings dates;
    // The first byte picks a date format, so month texts vary too.
    const char* formats[] = {"m/d/yy", "dd.mm.yyyy", "yyyy-mmm-dd", "mmmm d, yyyy"};
    if (size > 0)
        dates.shortDateFormat = formats[data[0] % 4];
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(where.DataFileName, std::ios::binary | std::ios::trunc) << input;

    EventStore store(messages, where, dates);
    test::VectorTextList names, dateList;
    store.FillLists(names, dateList);
    const std::size_t whole = std::min<std::size_t>(size / 40, kRecordSlots);
    require(store.count() == static_cast<int>(whole), "record count");
    require(names.count() == store.count() && dateList.count() == store.count(), "list lengths");
    require(store.warnDays() >= 1, "WarnDays");

    store.SaveFile();
    require(readAll(where.DataFileName) == input.substr(0, whole * 40), "save writes back what was read");

    // The exchange sort is quadratic: compare on small stores only.
    if (store.count() <= 30) {
        for (std::uint8_t key = 0; key <= 3; ++key) {
            for (bool ascending : {true, false}) {
                auto& records = test::StoreAccess::records(store);
                const auto start = records;
                ExchangeSortRecordArray(store, key, ascending);
                const auto expected = records;
                records = start;
                SortRecordArray(store, key, ascending);
                require(records == expected, "fast sort equals the exchange sort");
            }
        }
    }
    const std::uint8_t key = size > 1 ? data[1] % 4 : 0;
    SortRecs(store, names, dateList, key, size > 2 && data[2] % 2, {});
    require(readAll(where.DataFileName).size() == whole * 40, "sorted save keeps every record");
    return 0;
}
