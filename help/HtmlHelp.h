#pragma once

#include "platform/FileOps.h"
#include "platform/Messages.h"
#include "store/Settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrin {

// The help installer: the help folders below the data folder, the extraction
// of the two help archives when the extracted pages changed, and the
// keep-on-top setting of the help window. One per process.
class HtmlHelp {
public:
    // executable: the program's own path or file name (for ProgramIniName);
    // files: every file the installer reads or writes goes through them.
    HtmlHelp(Messages& messages, std::string executable, FileOps& files);

    // The file operations the installer and the help window go through.
    FileOps& fileOps() const { return files; }

    std::string HelpRoot;          // the data folder, ending in a separator
    std::string HelpHtmlFolder;    // HelpRoot + "html/"
    std::string HelpImagesFolder;  // HelpHtmlFolder + "images/"
    std::string HelpCrcFile;       // HelpRoot + "hlp.crc"
    std::string ProgramIniName;    // HelpRoot + executable name with ".ini"
    bool HelpInstalled = false;
    std::int32_t HelpPagesSum = 0;
    bool KeepHelpOnTop = DefaultBool(Setting::KeepHelpOnTop);

    // Shows (true) or restores (false) the busy cursor of the whole program.
    std::function<void(bool)> busyCursor;
    // Lets pending window messages run while the pages are listed.
    std::function<void()> processEvents;

    // Sets the folders, creates them, removes what an extraction cut short
    // left in them, extracts the archives when the pages changed and reads
    // KeepHelpOnTop. Archive errors throw Failure.
    // A check file "hlp.crc" that is missing, empty or not a number counts as
    // changed pages, as does one that lists no extracted files or lists one
    // (page or picture) that is missing or differs.
    void SetupHelp(const std::string& root);
    // Extracts both archives (at most once per run) and, when both were
    // there and whole, writes "hlp.crc" (after the extracted files are on
    // the disk). Shows "Set HTML location first!"
    // when HelpRoot is no folder and "<archive> doesn't exist" for a missing
    // archive. Each archive is extracted whatever became of the other; the
    // failures of both are thrown together as one Failure at the end. The
    // busy cursor is restored on every way out.
    void InstallHelp();
    // Extracts every member of archive into folder, replacing files there.
    // Returns whether at least one member was extracted. Throws Failure naming
    // the archive when it cannot be read or holds damaged members (the good
    // ones are extracted; the first ten damaged ones are named), or naming
    // the system's reason when a member could not be written (a full disk).
    bool ExtractArchive(const std::string& folder, const std::string& archive);
    // The sum of the CRC-16 of every "*.html" file in HelpHtmlFolder, as a
    // 32-bit sum that wraps; unreadable pages are left out.
    std::int32_t SumHelpPages();
    void ReadKeepHelpOnTop();
    // False when ProgramIniName cannot be written; KeepHelpOnTopWriteFailure()
    // is then what the user is told.
    [[nodiscard]] bool WriteKeepHelpOnTop();
    // "Unable to write to <ProgramIniName>".
    MessageText KeepHelpOnTopWriteFailure() const;

private:
    // The check file's text: the pages' sum on its first line, then the
    // files the extraction put in place, each with its CRC-16 and size.
    std::string CheckFileText();

    std::vector<std::string> lastExtracted;   // file names of the last archive extracted
    std::vector<std::string> extractedFiles;  // under HelpHtmlFolder, of this extraction
    Messages& messages;
    std::string executable;
    FileOps& files;
};

} // namespace kestrin
