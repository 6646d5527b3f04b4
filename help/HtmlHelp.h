#pragma once

#include "platform/Messages.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kestrin {

// The help installer: the help folders below the data folder, the extraction
// of the two help archives when the extracted pages changed, and the
// keep-on-top setting of the help window. One per process.
class HtmlHelp {
public:
    // executableFileName: the program's own file name (for ProgramIniName).
    HtmlHelp(Messages& messages, std::string executableFileName);

    std::string HelpRoot;          // the data folder, ending in a separator
    std::string HelpHtmlFolder;    // HelpRoot + "html/"
    std::string HelpImagesFolder;  // HelpHtmlFolder + "images/"
    std::string HelpCrcFile;       // HelpRoot + "hlp.crc"
    std::string ProgramIniName;    // HelpRoot + executable name with ".ini"
    bool HelpInstalled = false;
    std::int32_t HelpPagesSum = 0;
    bool KeepHelpOnTop = true;

    // Shows (true) or restores (false) the busy cursor of the whole program.
    std::function<void(bool)> busyCursor;
    // Lets pending window messages run while the pages are listed.
    std::function<void()> processEvents;

    // Sets the folders, creates them, extracts the archives when the pages
    // changed and reads KeepHelpOnTop. Archive errors throw Failure.
    void SetupHelp(const std::string& root);
    void InstallHelp();
    std::int32_t SumHelpPages();
    void ReadKeepHelpOnTop();
    // Throws Failure("Unable to write to <path>") when the file cannot be written.
    void WriteKeepHelpOnTop();

private:
    Messages& messages;
    std::string executableFileName;
};

} // namespace kestrin
