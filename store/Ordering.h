#pragma once

#include "store/EventStore.h"
#include "store/Settings.h"
#include "store/TextList.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kestrin {

enum SortKey : std::uint8_t { SortByName = 0, SortByDate = 1, SortByMonth = 2 };

// The order of the events, kept in the settings file (Setting::SortBy and
// Setting::AscendingSort).
struct SortState {
    std::uint8_t SortKind = static_cast<std::uint8_t>(DefaultInteger(Setting::SortBy));
    bool SortAscending = DefaultBool(Setting::AscendingSort);
};

// Loads SortKind (low 8 bits) and SortAscending from the settings file, the
// current values as defaults. Cannot fail: an unreadable file or value gives
// the default.
void GetSortFromIni(SortState& state, const std::string& settingsIniName, FileOps& files);

// Sorts recs exactly as a stable exchange sort on key would (WarnDays and the
// filler bytes stay in their slots), refills both lists, rewrites the data
// file, selects the first item of both lists and runs the caption step.
// A key outside 0..2 keeps the existing order.
void SortRecs(EventStore& store, TextList& names, TextList& dates, std::uint8_t key,
              bool ascending, const std::function<void()>& captionStep);
// SortRecs with the date texts (the date list and the month keys) written in
// settings instead of the store's own: the add sorts in its command's format.
void SortRecs(EventStore& store, const DateSettings& settings, TextList& names, TextList& dates,
              std::uint8_t key, bool ascending, const std::function<void()>& captionStep);

// The sort step of SortRecs alone: orders recs[0 .. NumRecs-1] on key.
void SortRecordArray(EventStore& store, std::uint8_t key, bool ascending);
// The plain exchange sort that defines the order: NumRecs passes over
// neighbouring slots, exchanging the events (not WarnDays or filler) of two
// slots whose keys are out of order, never those of equal keys.
// SortRecordArray gives exactly its result, faster.
void ExchangeSortRecordArray(EventStore& store, std::uint8_t key, bool ascending);

// The four sort commands: choosing the key in force flips the direction,
// another key is taken with the direction kept; the ascending command flips
// the direction only. Each sorts and then writes "Sort by" and
// "Ascending Sort" to the settings file (which may throw Failure).
enum class SortCommand { ByName, ByDate, ByMonth, Ascending };
void RunSortCommand(SortCommand command, SortState& state, EventStore& store,
                    TextList& names, TextList& dates,
                    const std::function<void()>& captionStep,
                    const std::string& settingsIniName);

} // namespace kestrin
