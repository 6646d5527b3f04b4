// The help setup as the last step of the main window's creation: the pages
// extracted at the first start, nothing at the second, again after an edit;
// missing or damaged archives reported while the window still comes up; the
// busy cursor never left behind.
#include "support/EditorFixture.h"

#include "platform/HelpArchiveWriter.h"

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace kestrin::test {

namespace fs = std::filesystem;

class TestHelpSetup : public QObject {
    Q_OBJECT

    static std::string text(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Another start of the program on the fixture's folders; the window goes
    // before its context.
    struct Start {
        Start(EditorFixture& f)
            : context(std::make_unique<AppContext>(f.system, f.messages, f.files)),
              form(std::make_unique<TEditBdayForm>(*context))
        {
        }
        std::unique_ptr<AppContext> context;
        std::unique_ptr<TEditBdayForm> form;
    };

private slots:
    void firstStartExtractsThenOnlyAfterAHelpFileChanged()
    {
        EditorFixture f;
        const fs::path data = f.dir.path() / "Ardwell" / "Kestrin";
        QVERIFY(f.messages.log.empty());
        QCOMPARE(text(data / "html" / "kestrin.html"),
                 std::string("<html><head><title>Kestrin</title></head><body>Help</body></html>"));
        QVERIFY(fs::exists(data / "html" / "images" / "main.png"));
        QVERIFY(f.context->help.HelpInstalled);
        QVERIFY(text(data / "hlp.crc").starts_with(std::to_string(f.context->help.HelpPagesSum) + "\r\nfiles "));
        QVERIFY(QApplication::overrideCursor() == nullptr);

        const Start unchanged(f);
        QVERIFY(!unchanged.context->help.HelpInstalled);

        // A listed picture gone comes back, as a page would.
        fs::remove(data / "html" / "images" / "main.png");
        const Start second(f);
        QVERIFY(second.context->help.HelpInstalled);
        QVERIFY(fs::exists(data / "html" / "images" / "main.png"));

        std::ofstream(data / "html" / "kestrin.html") << "edited";
        const Start third(f);
        QVERIFY(third.context->help.HelpInstalled);
        QVERIFY(fs::exists(data / "html" / "images" / "main.png"));
        QVERIFY(text(data / "html" / "kestrin.html") != "edited");
        QVERIFY(f.messages.log.empty());
    }

    void archiveProblemsAreReportedAndTheWindowStillComesUp()
    {
        EditorFixture f;
        const fs::path data = f.dir.path() / "Ardwell" / "Kestrin";
        fs::remove(data / "hlp.crc");
        fs::remove(data / "qvimg.hgz");
        HelpArchiveWriter wrong("not the password");
        wrong.useFixedHeaders(1);  // so that the check byte never matches by chance
        wrong.add("kestrin.html", std::vector<unsigned char>{'x'});
        const std::vector<unsigned char> bytes = wrong.finish();
        std::ofstream(data / "qvpgs.hgz", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        fs::remove(f.dir.path() / "app" / "qvimg.hgz");  // so that it is not copied again

        const Start start(f);

        // The pictures archive is still looked for after the pages archive failed.
        QCOMPARE(f.messages.log.size(), std::size_t{2});
        QCOMPARE(f.messages.log[0].text, std::string("qvimg.hgz doesn't exist"));
        QVERIFY(f.messages.log[1].kind == FakeMessages::Kind::ErrorReport);
        QVERIFY(f.messages.log[1].text.find("qvpgs.hgz: the password is wrong") != std::string::npos);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!fs::exists(data / "hlp.crc"));
        QVERIFY(start.form->lbName != nullptr);

        // With the pages archive gone too, both are named and no sum is written.
        fs::remove(data / "qvpgs.hgz");
        fs::remove(f.dir.path() / "app" / "qvpgs.hgz");
        f.messages.clear();
        const Start again(f);
        QCOMPARE(f.messages.texts(),
                 (std::vector<std::string>{"qvpgs.hgz doesn't exist", "qvimg.hgz doesn't exist"}));
        QVERIFY(!fs::exists(data / "hlp.crc"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A first start without the archives, then one with them beside the
    // program: the second copies and extracts them.
    void archivesArrivingAfterAStartWithoutThemAreExtracted()
    {
        EditorFixture f;
        const fs::path data = f.dir.path() / "Ardwell" / "Kestrin";
        const fs::path app = f.dir.path() / "app";
        fs::remove_all(data);
        for (const char* name : {"qvpgs.hgz", "qvimg.hgz"})
            fs::rename(app / name, f.dir.path() / name);
        f.messages.clear();
        {
            const Start without(f);
            QCOMPARE(f.messages.texts(),
                     (std::vector<std::string>{"qvpgs.hgz doesn't exist", "qvimg.hgz doesn't exist"}));
            QVERIFY(!fs::exists(data / "html" / "kestrin.html"));
        }

        for (const char* name : {"qvpgs.hgz", "qvimg.hgz"})
            fs::rename(f.dir.path() / name, app / name);
        f.messages.clear();
        const Start with(f);
        QVERIFY(f.messages.log.empty());
        QVERIFY(with.context->help.HelpInstalled);
        QVERIFY(fs::exists(data / "html" / "kestrin.html"));
        QVERIFY(fs::exists(data / "html" / "images" / "main.png"));
        QVERIFY(text(data / "hlp.crc").starts_with(std::to_string(with.context->help.HelpPagesSum) + "\r\nfiles "));
    }
};

} // namespace kestrin::test

QTEST_MAIN(kestrin::test::TestHelpSetup)
#include "test_help_setup.moc"
