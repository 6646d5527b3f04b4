#pragma once

#include "platform/Messages.h"

#include <string>

namespace kestrin::test {

// Messages that go nowhere, every dialog answered Ok: for benchmarks and
// fuzzers, where a record of every message would only grow.
class QuietMessages : public Messages {
public:
    void showMessage(const std::string&) override {}
    MsgAnswer messageDialog(const std::string&, MsgIcon, MsgButtons) override { return MsgAnswer::Ok; }
    void errorReport(const std::string&) override {}
};

} // namespace kestrin::test
