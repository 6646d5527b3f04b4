/*
 * Sets up an EventStore over a fresh temporary data folder, fills its records with the given
 * events and saves them once, so a test starts from a data file on disk. recordBytes and fileBytes
 * let a test compare the records in memory with a file byte for byte.
 */
#pragma once

#include "store/EventStore.h"
#include "support/FakeMessages.h"
#include "support/FakeSystemInfo.h"

#include <QString>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An event store over a fresh data folder, with the events given.
struct StoreFixture {
    kestrin::test::TempDir dir;
    kestrin::test::FakeMessages messages;
    kestrin::Locations where;
    kestrin::DateSettings dates;
    std::unique_ptr<kestrin::EventStore> store;

    explicit StoreFixture(const std::vector<std::pair<std::string, kestrin::CivilDate>>& events = {})
    {
        where.DataFolder = dir.folder();
        kestrin::SetDataPaths(where);
        store = std::make_unique<kestrin::EventStore>(messages, where, dates);
        for (const auto& [name, date] : events) {
            // NumRecs is both the count and the next free slot, so each event lands right after
            // the last one.
            auto& rec = store->recs[static_cast<std::size_t>(store->NumRecs++)];
            rec.setName(name);
            rec.setDate(kestrin::DateSerial(date));
        }
        // The store's days of warning are written onto the first record before the single save.
        store->recs[0].setWarnDays(store->WarnDays);
        store->SaveFile();
    }

    QString folder() const { return QString::fromStdString(dir.folder()); }

    // The bytes a data file or backup of the events in memory holds.
    std::string recordBytes() const
    {
        std::string out;
        // Only the first NumRecs records are taken, in their order, each as its raw bytes.
        for (int i = 0; i < store->NumRecs; ++i) {
            const auto& b = store->recs[static_cast<std::size_t>(i)].bytes;
            out.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        return out;
    }
};

inline std::string fileBytes(const std::string& path)
{
    // A missing file gives an empty string, since the stream yields no characters.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
