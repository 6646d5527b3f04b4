#pragma once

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

} // namespace kestrin::test
