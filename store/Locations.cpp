#include "store/Locations.h"

#include "platform/Failure.h"
#include "platform/MessageText.h"

#include <filesystem>

namespace kestrin {

namespace {

constexpr char kSeparator = '/';
const char* const kHelpArchives[] = {"qvpgs.hgz", "qvimg.hgz"};
// Where an installed program's archives lie, relative to its executable's folder
// (bin/ and share/kestrin-editor/ below one prefix).
constexpr char kInstalledDataFolder[] = "../share/kestrin-editor/";

std::string folderPart(const std::string& path)
{
    auto slash = path.rfind(kSeparator);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNamePart(const std::string& path)
{
    auto slash = path.rfind(kSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string AddTrailingBackslash(const std::string& path)
{
    if (path.empty() || path.back() == kSeparator)
        return path;
    return path + kSeparator;
}

std::string GetSpecialFolder(SystemInfo& system, Messages& messages)
{
    std::optional<std::string> folder = system.documentsFolder();
    if (!folder) {
        ShowMessage(messages, {QT_TRANSLATE_NOOP("Messages", "error getting this path: \r\n"), {}});
        return {};
    }
    // The shell's answer ends at its first NUL.
    return folder->substr(0, folder->find('\0'));
}

std::string DataFolderOf(std::string documents)
{
    if (documents.empty()) {
        // Without a documents folder the data folder would hang off whatever the
        // current folder happens to be; pin it to the one at start instead.
        std::error_code ec;
        documents = std::filesystem::current_path(ec).string();
    }
    return AddTrailingBackslash(documents) + "Ardwell/Kestrin/";
}

std::string DataFolderPath(SystemInfo& system)
{
    const std::optional<std::string> documents = system.documentsFolder();
    return DataFolderOf(documents ? documents->substr(0, documents->find('\0')) : std::string());
}

void SetupFolders(Locations& where, SystemInfo& system, Messages& messages, FileOps& ops)
{
    where.AppFolder = folderPart(system.executablePath());
    where.DataFolder = DataFolderOf(GetSpecialFolder(system, messages));
    // Set before anything can fail, so a failed copy below leaves usable paths.
    SetDataPaths(where);
    where.ProgramIniName = ProgramIniNameIn(where.DataFolder, system.executablePath());

    (void)ops.createFolders(where.DataFolder);
    // Saves that a crash or a kill cut short leave their temporary files.
    RemoveLeftoverTemporaryFiles(ops, where.DataFolder);

    for (const char* name : kHelpArchives) {
        FileType there = FileType::None;
        if (ops.fileType(where.DataFolder + name, there) == 0)
            continue;
        const std::string source = HelpArchiveSource(where.AppFolder, name, ops);
        if (!source.empty())
            CopyFileInto(source, where.DataFolder, ops);
    }
}

std::string HelpArchiveSource(const std::string& appFolder, const std::string& name, FileOps& ops)
{
    if (ops.is(appFolder + name, FileType::Regular))
        return appFolder + name;
    const std::string installed =
        std::filesystem::path(appFolder + kInstalledDataFolder + name).lexically_normal().string();
    return ops.is(installed, FileType::Regular) ? installed : std::string();
}

void SetDataPaths(Locations& where)
{
    where.DataFileName = where.DataFolder + "KESTRIN32.DAT";
    where.SettingsIniName = where.DataFolder + "kestrin.ini";
}

void CopyFileInto(const std::string& source, const std::string& destinationFolder, FileOps& ops)
{
    std::error_code ec;
    std::string folder = std::filesystem::absolute(destinationFolder, ec).string();
    if (ec)
        folder = destinationFolder;
    const std::string target = AddTrailingBackslash(folder) + fileNamePart(source);

    std::string bytes;
    if (ReadWholeFile(ops, source, bytes) != 0)
        throw Failure(MessageText{QT_TRANSLATE_NOOP("Messages", "Error Opening %1"), {source}});
    if (writeFileAtomically(ops, target, bytes) != 0)
        throw Failure(MessageText{QT_TRANSLATE_NOOP("Messages", "Error Creating %1"), {target}});
}

std::string ProgramIniNameIn(const std::string& folder, const std::string& executable)
{
    const std::string name = fileNamePart(executable);
    return folder + name.substr(0, name.rfind('.')) + ".ini";
}

std::string GetCurrentUserName(SystemInfo& system)
{
    return system.logonName();
}

} // namespace kestrin
