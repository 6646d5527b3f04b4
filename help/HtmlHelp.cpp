#include "help/HtmlHelp.h"

#include "help/Crc.h"
#include "platform/Failure.h"
#include "platform/FileOps.h"
#include "platform/HelpArchiveReader.h"
#include "store/Locations.h"
#include "store/Settings.h"

#include <charconv>
#include <optional>

#ifndef KESTRIN_HELP_PASSWORD
#error "KESTRIN_HELP_PASSWORD must be defined by the build"
#endif

namespace kestrin {

namespace {

const char* const kPagesArchive = "qvpgs.hgz";
const char* const kImagesArchive = "qvimg.hgz";

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool endsWithHtml(const std::string& name)
{
    static const std::string ext = ".html";
    if (name.size() < ext.size())
        return false;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        const char c = name[name.size() - ext.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != ext[i])
            return false;
    }
    return true;
}

// The first line of the check file as a number; nothing when the file is
// missing, no regular file or its first line is no 32-bit decimal integer.
std::optional<std::int32_t> readStoredSum(FileOps& files, const std::string& path)
{
    std::string text;
    if (ReadWholeFile(files, path, text) != 0)
        return std::nullopt;
    const std::string line = text.substr(0, text.find('\n'));
    // The same blanks at both ends, so a line of blanks and a carriage
    // return gives no range instead of one that ends before it starts.
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    if (first == std::string::npos)
        return std::nullopt;
    std::int32_t value = 0;
    const char* begin = line.data() + first;
    const char* end = line.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Shows the busy cursor while alive, and restores it on every way out.
class BusyCursor {
public:
    explicit BusyCursor(const std::function<void(bool)>& hook) : hook(hook)
    {
        if (hook)
            hook(true);
    }
    ~BusyCursor()
    {
        if (hook)
            hook(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    const std::function<void(bool)>& hook;
};

} // namespace

HtmlHelp::HtmlHelp(Messages& messages, std::string executable, FileOps& files)
    : messages(messages), executable(std::move(executable)), files(files)
{
}

void HtmlHelp::SetupHelp(const std::string& root)
{
    HelpRoot = withSeparator(root);
    HelpHtmlFolder = HelpRoot + "html/";
    HelpImagesFolder = HelpHtmlFolder + "images/";
    ProgramIniName = ProgramIniNameIn(HelpRoot, executable);
    for (const std::string& folder : {HelpHtmlFolder, HelpImagesFolder})
        if (int rc = files.createFolders(folder))
            throw Failure("Cannot create folder " + folder + ": " + FileErrorText(rc));
    HelpCrcFile = HelpRoot + "hlp.crc";

    // A check file that is missing, empty or not a number counts as changed,
    // so a damaged one is rewritten by the extraction instead of blocking it.
    const std::optional<std::int32_t> stored = readStoredSum(files, HelpCrcFile);
    if (!stored || *stored != SumHelpPages())
        InstallHelp();
    ReadKeepHelpOnTop();
}

void HtmlHelp::InstallHelp()
{
    if (HelpRoot.empty() || !files.is(HelpRoot, FileType::Folder)) {
        messages.showMessage("Set HTML location first!");
        return;
    }
    if (HelpInstalled)
        return;
    BusyCursor busy(busyCursor);

    // Each archive is extracted whatever happened to the other; what went
    // wrong is told once, for both, at the end.
    bool complete = true;
    std::string damage;
    const std::pair<const char*, const std::string*> archives[] = {
        {kPagesArchive, &HelpHtmlFolder}, {kImagesArchive, &HelpImagesFolder}};
    for (const auto& [name, folder] : archives) {
        const std::string path = HelpRoot + name;
        if (!files.is(path, FileType::Regular)) {
            messages.showMessage(std::string(name) + " doesn't exist");
            complete = false;
            continue;
        }
        try {
            ExtractArchive(*folder, path);
        } catch (const Failure& e) {
            damage += (damage.empty() ? "" : "\n") + std::string(e.what());
        }
    }
    if (!damage.empty())
        throw Failure(damage);
    HelpInstalled = true;

    HelpPagesSum = SumHelpPages();
    // Only a complete extraction is recorded: while an archive is missing
    // the check file stays as it was, so the start after it arrives extracts it.
    if (!complete)
        return;
    // Replaced whole: a FIFO planted at the name is never opened for writing.
    if (writeFileAtomically(files, HelpCrcFile,
                            std::to_string(HelpPagesSum) + "\r\n") != 0)
        throw Failure("Unable to write to " + HelpCrcFile);
}

bool HtmlHelp::ExtractArchive(const std::string& folder, const std::string& archive)
{
    const ExtractReport report =
        HelpArchiveReader(kHelpSignatures, {}, files)
            .extractAll(archive, KESTRIN_HELP_PASSWORD, folder);
    if (!report.rejected.empty()) {
        // The good members are in place; a damaged one is reported so that the
        // check file is not written and the next start tries again.
        const std::size_t n = report.rejected.size();
        throw Failure("Cannot extract " + archive + ": " + std::to_string(n) + " damaged member" +
                      (n == 1 ? "" : "s") + ":\n" + listForMessage(report.rejected));
    }
    return report.extracted > 0;
}

std::int32_t HtmlHelp::SumHelpPages()
{
    const std::string folder = withSeparator(HelpHtmlFolder);
    std::uint32_t sum = 0;  // unsigned, so that it wraps like the 32-bit sum it stands for
    std::vector<FolderEntry> entries;
    files.listFolder(folder, entries);
    for (const FolderEntry& entry : entries) {
        const std::string& name = entry.name;
        std::uint16_t crc = 0;
        if (endsWithHtml(name) && FileCrc16(files, folder + name, crc))
            sum += crc;
        if (processEvents)
            processEvents();
    }
    return static_cast<std::int32_t>(sum);
}

void HtmlHelp::ReadKeepHelpOnTop()
{
    KeepHelpOnTop = Settings(SettingsFile::Program, ProgramIniName, {}, files).readBool(Setting::KeepHelpOnTop, KeepHelpOnTop);
}

bool HtmlHelp::WriteKeepHelpOnTop()
{
    return Settings(SettingsFile::Program, ProgramIniName, {}, files).writeBool(Setting::KeepHelpOnTop, KeepHelpOnTop);
}

std::string HtmlHelp::KeepHelpOnTopWriteFailure() const
{
    return Settings(SettingsFile::Program, ProgramIniName, {}, files).writeFailureText();
}

} // namespace kestrin
