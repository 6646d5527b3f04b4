#include "forms/CommandLine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

using namespace kestrin;

namespace {

// The help text names the program through the application object.
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "kestrin-editor";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct Case {
    const char* what;
    QStringList arguments;  // after the program's path
    QtOptions qtOptions;
    std::optional<int> exitStatus;
    QStringList passedOn;  // the arguments the windows get
};

} // namespace

TEST(ReadCommandLine, ConfigAndOtherArgumentsReachTheWindowsUnchanged)
{
    application();
    const Case cases[] = {
        {"none", {}, QtOptions::Removed, std::nullopt, {}},
        {"Config", {"Config"}, QtOptions::Removed, std::nullopt, {"Config"}},
        {"other letter case is passed on as it is", {"config"}, QtOptions::Removed, std::nullopt, {"config"}},
        {"more arguments", {"Config", "more"}, QtOptions::Removed, std::nullopt, {"Config", "more"}},
        {"after --", {"--", "Config"}, QtOptions::Removed, std::nullopt, {"Config"}},
        {"an option after -- is an argument", {"--", "-h", "Config"}, QtOptions::Removed, std::nullopt,
         {"-h", "Config"}},
        {"Qt's options still there", {"-platform", "offscreen", "Config"}, QtOptions::Pending, std::nullopt,
         {"offscreen", "Config"}},
        {"unknown option", {"--bogus", "Config"}, QtOptions::Removed, 2, {"Config"}},
        {"unknown single-dash word", {"-Config"}, QtOptions::Removed, 2, {}},
        {"value on --version", {"--version=2"}, QtOptions::Removed, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList arguments = c.arguments;
        arguments.prepend(QStringLiteral("/usr/bin/kestrin-editor"));
        const CommandLine line = ReadCommandLine(arguments, c.qtOptions);
        EXPECT_EQ(line.exitStatus, c.exitStatus);
        EXPECT_EQ(line.arguments, c.passedOn);
    }
}

TEST(ReadCommandLine, HelpAndVersionAreAnsweredAlsoAmongQtsOptions)
{
    application();
    SetApplicationIdentity();
    for (const QtOptions qt : {QtOptions::Pending, QtOptions::Removed}) {
        for (const char* option : {"--help", "-h", "-?"}) {
            SCOPED_TRACE(option);
            const CommandLine line = ReadCommandLine({"kestrin-editor", "-style", "fusion", option}, qt);
            EXPECT_EQ(line.exitStatus, 0) << "also beside an option unknown to the program";
            EXPECT_TRUE(line.output.startsWith("Usage: kestrin-editor [options] [Config]\n")) << line.output.toStdString();
            EXPECT_TRUE(line.output.contains("configure dialog")) << "explains the Config argument";
            EXPECT_TRUE(line.error.isEmpty());
        }
        for (const char* option : {"--version", "-v"}) {
            SCOPED_TRACE(option);
            const CommandLine line = ReadCommandLine({"kestrin-editor", option}, qt);
            EXPECT_EQ(line.exitStatus, 0);
            EXPECT_EQ(line.output, "Kestrin Editor " KESTRIN_VERSION_TEXT "\n");
        }
    }
}

TEST(ReadCommandLine, UnknownOptionNamesItselfAndTheHelp)
{
    application();
    const CommandLine line = ReadCommandLine({"/usr/bin/kestrin-editor", "--bogus"}, QtOptions::Removed);
    EXPECT_EQ(line.exitStatus, 2);
    EXPECT_TRUE(line.output.isEmpty());
    EXPECT_EQ(line.error, "kestrin-editor: Unknown option 'bogus'.\nTry 'kestrin-editor --help' for more information.\n");
}
