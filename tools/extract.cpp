// kestrin-extract: extracts a help archive into a folder with the program's
// own extraction routine, the one the help installer runs at start.
//
//   kestrin-extract <archive> <folder>
//
// The folder must exist. Exit status 0 when every member was extracted, 1
// when the archive could not be read or a member was damaged (the reason goes
// to standard error; the good members are extracted all the same), 2 for a
// wrong command line.
#include "help/HtmlHelp.h"
#include "platform/Failure.h"

#include <cstdio>
#include <string>

namespace {

// The installer tells a user through message boxes; here they go to standard error.
class StderrMessages final : public kestrin::Messages {
public:
    void showMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    kestrin::MsgAnswer messageDialog(const std::string& text, kestrin::MsgIcon,
                                     kestrin::MsgButtons) override
    {
        showMessage(text);
        return kestrin::MsgAnswer::Cancel;
    }
    void errorReport(const std::string& text) override { showMessage(kestrin::errorReportText(text)); }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrin-extract <archive> <folder>\n");
        return 2;
    }
    StderrMessages messages;
    kestrin::PosixFileOps files;
    kestrin::HtmlHelp help(messages, "kestrin-extract", files);
    try {
        help.ExtractArchive(argv[2], argv[1]);
    } catch (const kestrin::Failure& e) {
        messages.errorReport(e.what());
        return 1;
    }
    return 0;
}
