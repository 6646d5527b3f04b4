/*
 * Byte and file helpers for the archive tests: whole-file reads and writes, folder listings, shell
 * commands run inside a folder, and edits to an archive's record signatures. recordOffsets finds
 * the end record by scanning back from the tail, then follows its directory offset and entry count
 * through each central header to collect the local header offsets. withSignatures uses those
 * offsets to overwrite all three kinds of signature, so only real records change and never
 * matching bytes inside member data.
 */
#include "support/ArchiveTestKit.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kestrin::test {

namespace fs = std::filesystem;
using namespace archive;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open ignores the write, so this single check covers both open and
    // write errors.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::map<std::string, Bytes> folderContents(const fs::path& folder)
{
    std::map<std::string, Bytes> files;
    // Not recursive; the map key is the bare file name.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = readBytes(entry.path());
    return files;
}

std::vector<fs::path> allPaths(const fs::path& root)
{
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.push_back(entry.path());
    return paths;
}

int runIn(const fs::path& folder, const std::string& command)
{
    // Output is discarded so that command noise stays out of test logs.
    const std::string line = "cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1";
    const int status = std::system(line.c_str());
    // A command ended by a signal gives -1 rather than an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RecordOffsets recordOffsets(const Bytes& a, const ArchiveSignatures& sig)
{
    RecordOffsets r;
    // Scans backward from the last position where a whole end record fits; with size 100 and a
    // 22-byte record, the first check is at 78, and the post-decrement stops after 0 without
    // wrapping.
    for (std::size_t pos = a.size() - kEndRecordSize + 1; pos-- > 0;)
        if (get32(&a[pos]) == sig.end) {
            r.end = pos;
            break;
        }
    // When nothing matched, r.end stays 0, so this re-check at 0 throws.
    if (get32(&a[r.end]) != sig.end)
        throw std::runtime_error("no end record");
    std::size_t pos = get32(&a[r.end + 16]);
    // The end record holds the entry count at offset 10 and the first central header's position at
    // offset 16.
    for (unsigned i = 0; i < get16(&a[r.end + 10]); ++i) {
        if (get32(&a[pos]) != sig.central)
            throw std::runtime_error("no central header");
        r.central.push_back(pos);
        r.local.push_back(get32(&a[pos + 42]));
        // Each central header is a fixed part followed by three variable-length fields, whose
        // lengths are at 28, 30 and 32.
        pos += kCentralHeaderSize + get16(&a[pos + 28]) + get16(&a[pos + 30]) + get16(&a[pos + 32]);
    }
    return r;
}

Bytes withSignatures(Bytes a, const ArchiveSignatures& from, const ArchiveSignatures& to)
{
    const RecordOffsets r = recordOffsets(a, from);
    put32At(a, r.end, to.end);
    for (std::size_t pos : r.central)
        put32At(a, pos, to.central);
    for (std::size_t pos : r.local)
        put32At(a, pos, to.local);
    return a;
}

void put16At(Bytes& b, std::size_t pos, std::uint16_t v)
{
    // Little-endian, low byte first; at() throws when pos+1 is past the end.
    b.at(pos) = static_cast<unsigned char>(v);
    b.at(pos + 1) = static_cast<unsigned char>(v >> 8);
}

void put32At(Bytes& b, std::size_t pos, std::uint32_t v)
{
    put16At(b, pos, static_cast<std::uint16_t>(v));
    put16At(b, pos + 2, static_cast<std::uint16_t>(v >> 16));
}

} // namespace kestrin::test
