// Writes the iCalendar export of the events on standard input to standard
// output, for check_icalendar.py to read with another program's reader.
//   write_icalendar WARN_DAYS STAMP < events
// Each event is "YYYY-MM-DD<TAB>0|1<TAB>name" ending in a NUL byte (a name
// may hold a line break).
#include "store/Interchange.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_icalendar WARN_DAYS STAMP < events\n");
        return 2;
    }
    std::vector<kestrin::ExchangeEvent> events;
    std::string record;
    while (std::getline(std::cin, record, '\0')) {
        kestrin::ExchangeEvent e;
        if (record.size() < 13 || std::sscanf(record.c_str(), "%4d-%2d-%2d", &e.date.year, &e.date.month,
                                               &e.date.day) != 3) {
            std::fprintf(stderr, "not an event: %s\n", record.c_str());
            return 2;
        }
        e.toggleOff = record[11] == '1';
        e.name = record.substr(13);
        events.push_back(e);
    }
    std::cout << kestrin::WriteICalendar(events, std::atoi(argv[1]), std::atoll(argv[2]));
    return std::cout ? 0 : 1;
}
