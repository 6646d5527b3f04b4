#pragma once

// The locale a test runs under, set for one scope and restored after it: the
// environment's locale variables and the process's C library locale.
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace kestrin::test {

// Sets an environment variable for one scope (or unsets it), then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name(name)
    {
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

// LANG as given, LC_ALL, LC_MESSAGES and LANGUAGE unset, and the process's C
// library locale taken from them as a program takes it at start
// (setlocale(LC_ALL, "")), which falls back to "C" where the machine lacks
// the locale; all of it restored at the end of the scope.
class LocaleVariables {
public:
    explicit LocaleVariables(const std::string& lang)
        : all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), language("LANGUAGE", std::nullopt),
          langVariable("LANG", lang)
    {
        if (const char* now = std::setlocale(LC_ALL, nullptr))
            previous = now;
        std::setlocale(LC_ALL, "");
    }
    ~LocaleVariables() { std::setlocale(LC_ALL, previous.c_str()); }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

private:
    ScopedEnv all, messages, language, langVariable;
    std::string previous = "C";
};

// True when this machine has the C library's German messages: the
// de_DE.UTF-8 locale generated and the C library's German catalog installed.
inline bool HasGermanSystemTexts()
{
    locale_t german = newlocale(LC_MESSAGES_MASK, "de_DE.UTF-8", nullptr);
    if (!german)
        return false;
    freelocale(german);
    return ::access("/usr/share/locale/de/LC_MESSAGES/libc.mo", R_OK) == 0;
}

} // namespace kestrin::test
