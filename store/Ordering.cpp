#include "store/Ordering.h"

#include "platform/Failure.h"
#include "store/Settings.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace kestrin {

namespace {

std::string nameKey(const TBdayRecord& rec)
{
    std::string key(rec.NameBytes());
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// -1, 0 or 1 as left sorts before, with or after right. Strings compare as
// unsigned bytes (char_traits<char> compares like memcmp).
int compareKeys(const DateSettings& settings, std::uint8_t key, const TBdayRecord& left,
                const TBdayRecord& right)
{
    switch (key) {
    case SortByName:
    {
        int c = nameKey(left).compare(nameKey(right));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case SortByDate: {
        double a = left.Date(), b = right.Date();
        return a < b ? -1 : a > b ? 1 : 0;  // NaN compares as equal to everything
    }
    case SortByMonth: {
        const DateTextWriter dateText(settings);
        std::string a = dateText.list(left.Date());
        std::string b = dateText.list(right.Date());
        int c = a.compare(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    default:
        return 0;  // an unknown key keeps the existing order
    }
}

// Sorts the events by their keys and returns the keys in the new order.
template <typename Key>
std::vector<Key> stableSortBy(EventStore& store, std::vector<Key> keys, bool ascending)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    if (ascending)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[static_cast<std::size_t>(b)] < keys[static_cast<std::size_t>(a)]; });
    store.reorderEvents(order);
    std::vector<Key> sorted;
    sorted.reserve(keys.size());
    for (int from : order)
        sorted.push_back(std::move(keys[static_cast<std::size_t>(from)]));
    return sorted;
}

// The exchange sort of ExchangeSortRecordArray, with month keys in settings.
void exchangeSort(EventStore& store, const DateSettings& settings, std::uint8_t key, bool ascending)
{
    const int n = store.count();
    for (int pass = 0; pass < n; ++pass) {
        for (int i = 0; i + 1 < n; ++i) {
            int c = compareKeys(settings, key, store.record(i), store.record(i + 1));
            if (ascending ? c > 0 : c < 0)
                store.exchangeEvents(i, i + 1);
        }
    }
}

// SortRecordArray, returning the date list's texts in the new order when the
// key was made of them (the month order), else nothing.
//
// The exchange sort's result is the stable sort of the records by their keys
// whenever the keys are totally ordered: names and month texts always are,
// dates unless one is NaN. Keys are built once per record instead of once per
// comparison; a store holding a NaN date falls back to the exchange sort
// itself, whose result with such keys depends on the passes.
std::vector<std::string> sortRecordArray(EventStore& store, const DateSettings& settings, std::uint8_t key,
                                         bool ascending)
{
    const auto n = static_cast<std::size_t>(std::max(store.count(), 0));
    if (n < 2 || key > SortByMonth)
        return {};
    if (key == SortByDate) {
        std::vector<double> keys(n);
        for (std::size_t i = 0; i < n; ++i) {
            keys[i] = store.record(static_cast<int>(i)).Date();
            if (std::isnan(keys[i])) {
                exchangeSort(store, settings, key, ascending);
                return {};
            }
        }
        stableSortBy(store, std::move(keys), ascending);
        return {};
    }
    std::vector<std::string> keys(n);
    if (key == SortByName) {
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = nameKey(store.record(static_cast<int>(i)));
        stableSortBy(store, std::move(keys), ascending);
        return {};
    }
    const DateTextWriter dateText(settings);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = dateText.list(store.record(static_cast<int>(i)).Date());
    return stableSortBy(store, std::move(keys), ascending);
}

} // namespace

void ExchangeSortRecordArray(EventStore& store, std::uint8_t key, bool ascending)
{
    exchangeSort(store, store.dates, key, ascending);
}

void SortRecordArray(EventStore& store, std::uint8_t key, bool ascending)
{
    sortRecordArray(store, store.dates, key, ascending);
}

void GetSortFromIni(SortState& state, const std::string& settingsIniName, FileOps& files)
{
    const Settings ini(SettingsFile::Shared, settingsIniName, {}, files);
    state.SortKind = static_cast<std::uint8_t>(ini.readInteger(Setting::SortBy, state.SortKind));
    state.SortAscending = ini.readBool(Setting::AscendingSort, state.SortAscending);
}

void SortRecs(EventStore& store, TextList& names, TextList& dates, std::uint8_t key,
              bool ascending, const std::function<void()>& captionStep)
{
    SortRecs(store, store.dates, names, dates, key, ascending, captionStep);
}

void SortRecs(EventStore& store, const DateSettings& settings, TextList& names, TextList& dates,
              std::uint8_t key, bool ascending, const std::function<void()>& captionStep)
{
    std::vector<std::string> dateTexts = sortRecordArray(store, settings, key, ascending);
    const bool datesKnown = !dateTexts.empty();
    const DateTextWriter dateText(settings);
    std::vector<std::string> nameTexts;
    nameTexts.reserve(static_cast<std::size_t>(std::max(store.count(), 0)));
    for (int i = 0; i < store.count(); ++i) {
        const TBdayRecord& rec = store.record(i);
        nameTexts.push_back(rec.Name());
        if (!datesKnown)
            dateTexts.push_back(dateText.list(rec.Date()));
    }
    names.setTexts(std::move(nameTexts));
    dates.setTexts(std::move(dateTexts));
    store.SaveFile();
    const int first = store.count() > 0 ? 0 : -1;
    names.setCurrentIndex(first);
    dates.setCurrentIndex(first);
    if (captionStep)
        captionStep();
}

void RunSortCommand(SortCommand command, SortState& state, EventStore& store, TextList& names,
                    TextList& dates, const std::function<void()>& captionStep,
                    const std::string& settingsIniName)
{
    std::uint8_t key = state.SortKind;
    switch (command) {
    case SortCommand::ByName: key = SortByName; break;
    case SortCommand::ByDate: key = SortByDate; break;
    case SortCommand::ByMonth: key = SortByMonth; break;
    case SortCommand::Ascending: break;
    }
    if (command == SortCommand::Ascending || key == state.SortKind)
        state.SortAscending = !state.SortAscending;
    else
        state.SortKind = key;

    SortRecs(store, names, dates, state.SortKind, state.SortAscending, captionStep);
    Settings ini(SettingsFile::Shared, settingsIniName, {}, store.files());
    if (!ini.writeAll({{Setting::SortBy, Settings::integerText(state.SortKind)},
                       {Setting::AscendingSort, Settings::boolText(state.SortAscending)}}))
        throw Failure(ini.writeFailureText());
}

} // namespace kestrin
