#include "help/HtmlHelp.h"

#include "help/Crc.h"
#include "platform/Failure.h"
#include "platform/FileOps.h"
#include "platform/HelpArchiveReader.h"
#include "platform/MessageText.h"
#include "store/Locations.h"
#include "store/Settings.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#ifndef KESTRIN_HELP_PASSWORD
#error "KESTRIN_HELP_PASSWORD must be defined by the build"
#endif

namespace kestrin {

namespace {

const char* const kPagesArchive = "qvpgs.hgz";
const char* const kImagesArchive = "qvimg.hgz";
// More files than both archives may hold (ArchiveLimits::maxMembers each).
constexpr std::size_t kMaxListedFiles = 2 * 4096;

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

// Far beyond any check file the installer writes (a line per help file):
// a longer one is not read, and counts as changed.
constexpr std::uint64_t kCheckFileLimit = 1u << 20;

// A number filling text, blanks at both ends aside; nothing otherwise.
template <typename Number>
std::optional<Number> numberIn(std::string_view text)
{
    // The same blanks at both ends, so a line of blanks and a carriage
    // return gives no range instead of one that ends before it starts.
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    if (first == std::string_view::npos)
        return std::nullopt;
    Number value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// One file the last extraction put under the html folder, as the check file
// lists it: "<CRC-16> <size> <name>", the name relative to that folder.
struct ListedFile {
    std::uint16_t crc = 0;
    std::uint64_t size = 0;
    std::string name;
};

// The check file: its first line, the pages' sum, is all older versions
// wrote and read; then "files <count>" and one line per extracted file.
struct CheckFile {
    std::optional<std::int32_t> sum;  // nothing when missing, unreadable or not a number
    std::optional<std::vector<ListedFile>> files;  // nothing when not listed or damaged
};

std::optional<ListedFile> listedFile(std::string_view line)
{
    const auto crcEnd = line.find(' ');
    const auto sizeEnd = crcEnd == std::string_view::npos ? crcEnd : line.find(' ', crcEnd + 1);
    if (sizeEnd == std::string_view::npos)
        return std::nullopt;
    const auto crc = numberIn<std::uint16_t>(line.substr(0, crcEnd));
    const auto size = numberIn<std::uint64_t>(line.substr(crcEnd + 1, sizeEnd - crcEnd - 1));
    std::string name(line.substr(sizeEnd + 1));
    if (!name.empty() && name.back() == '\r')
        name.pop_back();
    // Only the names an extraction writes: a page, or a picture in images/.
    const std::string_view leaf = std::string_view(name).substr(name.starts_with("images/") ? 7 : 0);
    if (!crc || !size || leaf.empty() || leaf.find('/') != std::string_view::npos || leaf == "." || leaf == "..")
        return std::nullopt;
    return ListedFile{*crc, *size, std::move(name)};
}

// The size of the regular file at path itself (not through a link).
bool fileSize(FileOps& files, const std::string& path, std::uint64_t& size)
{
    std::unique_ptr<ReadableFile> file;
    if (files.openReadNoFollow(path, file) != 0 || file->size(size) != 0)
        return false;
    file->close();
    return true;
}

// True when every listed file is there under htmlFolder with its size and CRC.
bool listedFilesIntact(FileOps& files, const std::string& htmlFolder, const std::vector<ListedFile>& listed)
{
    for (const ListedFile& file : listed) {
        const std::string path = htmlFolder + file.name;
        std::uint64_t size = 0;
        std::uint16_t crc = 0;
        if (!fileSize(files, path, size) || size != file.size || !FileCrc16(files, path, crc) || crc != file.crc)
            return false;
    }
    return true;
}

CheckFile readCheckFile(FileOps& files, const std::string& path)
{
    CheckFile check;
    std::string text;
    if (ReadWholeFile(files, path, text, kCheckFileLimit) != 0)
        return check;
    std::string_view rest = text;
    auto nextLine = [&rest]() -> std::optional<std::string_view> {
        if (rest.empty())
            return std::nullopt;
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return line;
    };
    check.sum = numberIn<std::int32_t>(nextLine().value_or(""));
    const std::string_view header = nextLine().value_or("");
    if (!header.starts_with("files "))
        return check;
    const auto count = numberIn<std::size_t>(header.substr(6));
    if (!count || *count > kMaxListedFiles)
        return check;
    std::vector<ListedFile> listed;
    for (std::size_t i = 0; i < *count; ++i) {
        const auto line = nextLine();
        const auto file = line ? listedFile(*line) : std::nullopt;
        if (!file)
            return check;
        listed.push_back(*file);
    }
    check.files = std::move(listed);
    return check;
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
            throw Failure(MessageText{QT_TRANSLATE_NOOP("Messages", "Cannot create folder %1: %2"),
                                      {folder, FileErrorText(rc)}});
    HelpCrcFile = HelpRoot + "hlp.crc";
    // What an extraction killed half-way left; it would stay for good, since
    // the next extraction writes under new names.
    for (const std::string& folder : {HelpHtmlFolder, HelpImagesFolder})
        HelpArchiveReader::removeUnfinished(files, folder);

    // A check file that is missing, empty or not a number counts as changed,
    // so a damaged one is rewritten by the extraction instead of blocking it;
    // so does one that lists no extracted files (written before they were
    // listed) or lists one that is missing or changed, picture or page.
    const CheckFile check = readCheckFile(files, HelpCrcFile);
    if (!check.sum || *check.sum != SumHelpPages() || !check.files ||
        !listedFilesIntact(files, HelpHtmlFolder, *check.files))
        InstallHelp();
    ReadKeepHelpOnTop();
}

void HtmlHelp::InstallHelp()
{
    if (HelpRoot.empty() || !files.is(HelpRoot, FileType::Folder)) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "Set HTML location first!"), {}});
        return;
    }
    if (HelpInstalled)
        return;
    BusyCursor busy(busyCursor);

    // Each archive is extracted whatever happened to the other; what went
    // wrong is told once, for both, at the end.
    bool complete = true;
    std::optional<MessageText> damage;
    extractedFiles.clear();
    const std::pair<const char*, const std::string*> archives[] = {
        {kPagesArchive, &HelpHtmlFolder}, {kImagesArchive, &HelpImagesFolder}};
    for (const auto& [name, folder] : archives) {
        const std::string path = HelpRoot + name;
        if (!files.is(path, FileType::Regular)) {
            ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "%1 doesn't exist"), {name}});
            complete = false;
            continue;
        }
        try {
            ExtractArchive(*folder, path);
            const std::string under = folder == &HelpImagesFolder ? "images/" : "";
            for (const std::string& name : lastExtracted)
                extractedFiles.push_back(under + name);
        } catch (const Failure& e) {
            // Both archives' failures in one report, each a sentence of its own.
            const MessageText failure = e.message() ? *e.message() : MessageText{"%1", {e.what()}};
            if (damage)
                damage->lines.push_back(failure);
            else
                damage = failure;
        }
    }
    if (damage)
        throw Failure(*damage);
    HelpInstalled = true;

    HelpPagesSum = SumHelpPages();
    // Only a complete extraction is recorded: while an archive is missing
    // the check file stays as it was, so the start after it arrives extracts it.
    if (!complete)
        return;
    // Replaced whole: a FIFO planted at the name is never opened for writing.
    if (writeFileAtomically(files, HelpCrcFile, CheckFileText()) != 0)
        throw Failure(MessageText{QT_TRANSLATE_NOOP("Messages", "Unable to write to %1"), {HelpCrcFile}});
}

bool HtmlHelp::ExtractArchive(const std::string& folder, const std::string& archive)
{
    const ExtractReport report =
        HelpArchiveReader(kHelpSignatures, {}, files)
            .extractAll(archive, KESTRIN_HELP_PASSWORD, folder);
    lastExtracted = report.inPlace;
    // A full disk (or another failure to write) is told as the system says
    // it, as a save tells it: the members are not damaged.
    if (report.writeError != 0)
        throw Failure(MessageText{QT_TRANSLATE_NOOP("Messages", "Cannot extract %1 into %2: %3"),
                                  {archive, folder, FileErrorText(report.writeError)}});
    if (!report.rejected.empty()) {
        // The good members are in place; a damaged one is reported so that the
        // check file is not written and the next start tries again.
        throw Failure(MessageText{QT_TRANSLATE_N_NOOP("Messages", "Cannot extract %1: %n damaged members:\n%2"),
                                  {archive, listForMessage(report.rejected)},
                                  static_cast<int>(report.rejected.size()),
                                  "Cannot extract %1: %n damaged member:\n%2"});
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

std::string HtmlHelp::CheckFileText()
{
    std::string text = std::to_string(HelpPagesSum) + "\r\n";
    text += "files " + std::to_string(extractedFiles.size()) + "\r\n";
    for (const std::string& name : extractedFiles) {
        const std::string path = HelpHtmlFolder + name;
        std::uint64_t size = 0;
        std::uint16_t crc = 0;
        // A file that cannot be read now is listed as none: the next start
        // extracts it again.
        if (!fileSize(files, path, size) || !FileCrc16(files, path, crc))
            size = crc = 0;
        text += std::to_string(crc) + " " + std::to_string(size) + " " + name + "\r\n";
    }
    return text;
}

void HtmlHelp::ReadKeepHelpOnTop()
{
    KeepHelpOnTop = Settings(SettingsFile::Program, ProgramIniName, {}, files).readBool(Setting::KeepHelpOnTop, KeepHelpOnTop);
}

bool HtmlHelp::WriteKeepHelpOnTop()
{
    return Settings(SettingsFile::Program, ProgramIniName, {}, files).writeBool(Setting::KeepHelpOnTop, KeepHelpOnTop);
}

MessageText HtmlHelp::KeepHelpOnTopWriteFailure() const
{
    return Settings(SettingsFile::Program, ProgramIniName, {}, files).writeFailureText();
}

} // namespace kestrin
