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

    // Converts a Qt date pattern ("dd.MM.yyyy") into the program's letters
    // ("dd/mm/yyyy") and reports the separator it replaced by "/" (".").
    static std::string convertDatePattern(const QString& pattern, std::string& separator);
    // Converts a Qt time pattern ("h:mm:ss AP") into the program's letters ("h:nn:ss AMPM").
    static std::string convertTimePattern(const QString& pattern);
};

} // namespace kestrin
