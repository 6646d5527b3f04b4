#pragma once

#include "platform/ArchiveFiles.h"
#include "platform/ArchiveFormat.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kestrin::test {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text);
Bytes readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const Bytes& bytes);
// Every regular file of a folder, name to content.
std::map<std::string, Bytes> folderContents(const std::filesystem::path& folder);
// Every path below root, for checks that nothing landed outside a folder.
std::vector<std::filesystem::path> allPaths(const std::filesystem::path& root);

// Runs a shell command in folder; returns its exit status.
int runIn(const std::filesystem::path& folder, const std::string& command);

// Offsets of the records of a well-formed archive, found by walking it the way
// a reader does (not by searching for signature bytes inside member data).
struct RecordOffsets {
    std::size_t end = 0;
    std::vector<std::size_t> central;
    std::vector<std::size_t> local;
};
RecordOffsets recordOffsets(const Bytes& archive, const ArchiveSignatures& signatures);
// Rewrites the three record signatures of a well-formed archive.
Bytes withSignatures(Bytes archive, const ArchiveSignatures& from, const ArchiveSignatures& to);

void put16At(Bytes& bytes, std::size_t pos, std::uint16_t value);
void put32At(Bytes& bytes, std::size_t pos, std::uint32_t value);

// Real file operations, with the writes into the n-th file created or the
// n-th rename (counting from 1) failing. A failing file takes half of what is
// written to it, then reports the error, as a disk that fills up part way.
class FaultyArchiveFiles : public ArchiveFiles {
public:
    int failWrite = 0;
    int failReplace = 0;
    std::vector<std::string> created;  // every file created, in order
    int replaces = 0;

    ReadStatus openArchive(const std::string& path, std::uint64_t maxBytes,
                           std::unique_ptr<ArchiveInput>& in) override;
    std::unique_ptr<ArchiveInput> openExisting(const std::string& path) override;
    std::unique_ptr<ArchiveOutput> createNew(const std::string& path) override;
    std::unique_ptr<ArchiveOutput> createTemporary(const std::string& folder, std::string& path) override;
    bool replace(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;

private:
    std::unique_ptr<ArchiveOutput> track(std::unique_ptr<ArchiveOutput> out, const std::string& path);
};

} // namespace kestrin::test
