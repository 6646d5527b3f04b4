#pragma once

#include "platform/SystemInfo.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kestrin::test {

// A fresh temporary folder, removed with everything in it at the end of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return root; }
    // The path as the program writes folder paths: with a trailing separator.
    std::string folder() const { return root.string() + "/"; }

private:
    std::filesystem::path root;
};

// Points the program at folders the test owns; every answer is a plain field.
class FakeSystemInfo : public SystemInfo {
public:
    std::optional<std::string> documents;
    std::string logon = "tester";
    std::string executable;
    LocaleDates dates;
    CivilDate day{2026, 12, 12};

    std::optional<std::string> documentsFolder() override { return documents; }
    std::string logonName() override { return logon; }
    std::string executablePath() override { return executable; }
    LocaleDates localeDates() override { return dates; }
    CivilDate today() override { return day; }
};

} // namespace kestrin::test
