// The shipped help pages: every page the help window links to exists, each
// has a title, and every link and picture inside them points at something
// that is packed too.
#include "support/ArchiveTestKit.h"

#include <gtest/gtest.h>

#include <regex>

namespace kestrin::test {
namespace {

namespace fs = std::filesystem;

const fs::path kPages = fs::path(KESTRIN_SOURCE_DIR) / "help" / "pages";

std::string text(const fs::path& p)
{
    const Bytes b = readBytes(p);
    return std::string(b.begin(), b.end());
}

TEST(HelpPages, EveryLinkedPageExistsWithATitle)
{
    for (const char* page : {"kestrin.html", "kestrinhowitworks.html", "kestrininstall.html",
                             "kestrinaddrecord.html", "kestrindelrecord.html", "kestrineditrecord.html",
                             "kestrincomingup.html", "kestrinreminder.html", "kestrinimport.html", "kestrinexport.html", "kestrinaddressbooks.html",
                             "kestrinuninstall.html", "kestrinnewcomputer.html", "whoweare.html",
                             "buy.html", "dl.html"}) {
        ASSERT_TRUE(fs::is_regular_file(kPages / page)) << page;
        EXPECT_TRUE(std::regex_search(text(kPages / page), std::regex("<title>[^<]+</title>"))) << page;
    }
}

// The contents page is the way to every page of the program's own topics.
TEST(HelpPages, TheContentsLinkEveryTopic)
{
    const std::string contents = text(kPages / "kestrin.html");
    for (const char* page : {"kestrinhowitworks.html", "kestrininstall.html", "kestrinaddrecord.html",
                             "kestrindelrecord.html", "kestrineditrecord.html", "kestrincomingup.html",
                             "kestrinimport.html", "kestrinexport.html", "kestrinuninstall.html",
                             "kestrinnewcomputer.html"})
        EXPECT_NE(contents.find(std::string("href=\"") + page + "\""), std::string::npos) << page;
}

TEST(HelpPages, LinksAndPicturesPointAtPackedFiles)
{
    const std::regex reference(R"re((href|src)="([^"#:]+)(#[^"]*)?")re");
    for (const auto& entry : fs::directory_iterator(kPages)) {
        if (entry.path().extension() != ".html")
            continue;
        const std::string page = text(entry.path());
        for (std::sregex_iterator it(page.begin(), page.end(), reference), end; it != end; ++it) {
            const std::string target = (*it)[2];
            EXPECT_TRUE(fs::is_regular_file(kPages / target))
                << entry.path().filename() << " refers to " << target;
        }
    }
}

} // namespace
} // namespace kestrin::test
