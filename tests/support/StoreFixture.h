#pragma once

#include "store/EventStore.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"
#include "support/FaultyFileOps.h"
#include "support/VectorTextList.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kestrin::test {

// A store whose data folder is a fresh temporary folder and whose file
// operations can be made to fail; given events, it holds and saves them.
struct StoreFixture {
    TempDir dir;
    FakeMessages messages;
    Locations where;
    DateSettings dates;
    std::shared_ptr<FaultyFileOps> ops = std::make_shared<FaultyFileOps>();
    EventStore store;
    VectorTextList names, dateList;

    StoreFixture() : store(messages, (setPaths(), where), dates, RecordFile(*ops)) {}
    explicit StoreFixture(const std::vector<std::pair<std::string, CivilDate>>& events) : StoreFixture()
    {
        for (const auto& [name, date] : events)
            addEvent(name, DateSerial(date));
        store.SetWarnDays(store.warnDays());
    }

    void setPaths()
    {
        where.DataFolder = dir.folder();
        SetDataPaths(where);
    }

    std::string dataFileBytes() const { return readBytes(where.DataFileName); }
    static std::string readBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Puts events into the array as an add would, without touching the file.
    void addEvent(const std::string& name, double date)
    {
        store.StoreNewEvent(name, date);
    }

    // The data file's bytes for the store's events.
    std::string arrayBytes() const
    {
        std::string out;
        for (int i = 0; i < store.count(); ++i)
            out.append(reinterpret_cast<const char*>(store.record(i).bytes.data()), 40);
        return out;
    }
};

} // namespace kestrin::test
