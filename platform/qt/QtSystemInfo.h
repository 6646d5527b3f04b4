#pragma once

#include "platform/SystemInfo.h"

class QString;

namespace kestrin {

// The operating system as Qt and POSIX report it. Needs a QCoreApplication
// for the executable path.
class QtSystemInfo : public SystemInfo {
public:
    std::optional<std::string> documentsFolder() override;
    std::string logonName() override;
    std::string executablePath() override;
    LocaleDates localeDates() override;
    CivilDate today() override;

    // The date settings of a locale named as in LC_TIME ("de_DE.UTF-8"): the
    // defaults for the C or POSIX locale and for a name Qt does not know.
    static LocaleDates localeDatesFor(const std::string& timeLocale);
    // The locale that rules dates: LC_ALL, else LC_TIME, else LANG, as the C
    // library takes them (unset and empty values count as absent).
    static std::string timeLocaleName(const char* lcAll, const char* lcTime, const char* lang);
    static bool isPlainCLocale(const std::string& name);
    // Converts a Qt date pattern ("dd.MM.yyyy") into the program's letters
    // and reports its date separator ("."). The separator stays in the
    // pattern as written; direction marks and quoted literal text are dropped.
    static std::string convertDatePattern(const QString& pattern, std::string& separator);
    // Converts a Qt time pattern ("h:mm:ss AP") into the program's letters ("h:nn:ss AMPM").
    static std::string convertTimePattern(const QString& pattern);
};

} // namespace kestrin
