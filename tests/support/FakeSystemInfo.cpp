/*
 * TempDir makes a unique folder under the system temporary path and removes the whole tree at end
 * of scope, ignoring every error.
 */
#include "support/FakeSystemInfo.h"

#include <stdexcept>
#include <unistd.h>

namespace kestrin::test {

TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrin-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so tmpl then holds the created path.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary folder");
    root = tmpl;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Tests may leave read-only folders behind; make them writable before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    // Errors land in ec, so the destructor cannot throw.
    std::filesystem::remove_all(root, ec);
}

} // namespace kestrin::test
