// One address-book update at a time: a second one asked for while the first
// shows its preview (by a second start, Update Now or the update at start-up)
// brings the first to the front or waits for it, and nothing is stored twice.
#include "forms/AddressBooks.h"
#include "forms/SingleEditor.h"
#include "support/EditorFixture.h"
#include "support/StoreFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// How an update is asked for.
enum class Asked { SecondStart, UpdateNow, AtStartUp };

// Runs act on the first modal window other than notThis shown within ten
// seconds, from a timer of its own (so it also answers a window opened
// while another one's answer is still running); the timer ends with owner.
void whenOtherModalShown(QObject* owner, QWidget* notThis, std::function<void(QWidget&)> act)
{
    auto* timer = new QTimer(owner);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, notThis, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != notThis) {
            timer->stop();
            timer->deleteLater();
            act(*modal);
        } else if (++*ticks > 2000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

// A second start asking the editor of folder for an update, beside this
// event loop; true when the editor answered.
bool askForUpdate(const QString& folder)
{
    std::atomic<int> outcome{-1};
    std::thread second([&] {
        SingleEditor other(folder);
        outcome = !other.lock() && other.bringRunningToFront(10000, SingleEditor::Request::Update) ? 1 : 0;
    });
    [[maybe_unused]] const bool ended = QTest::qWaitFor([&] { return outcome != -1; }, 30000);  // else join waits
    second.join();
    return outcome == 1;
}

} // namespace

Q_DECLARE_METATYPE(Asked)

class OneUpdateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aSecondUpdateWhileOneIsOpenStartsNoOther_data();
    void aSecondUpdateWhileOneIsOpenStartsNoOther();

private:
    TempDir runtime;  // the user's runtime folder, where a second start finds the editor
};

void OneUpdateTest::initTestCase()
{
    const QString folder = QString::fromStdString((runtime.path() / "run").string());
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

void OneUpdateTest::aSecondUpdateWhileOneIsOpenStartsNoOther_data()
{
    QTest::addColumn<Asked>("first");
    QTest::addColumn<Asked>("second");
    QTest::newRow("second start, then another") << Asked::SecondStart << Asked::SecondStart;
    QTest::newRow("Update Now, then a second start") << Asked::UpdateNow << Asked::SecondStart;
    QTest::newRow("at start-up, then a second start") << Asked::AtStartUp << Asked::SecondStart;
    QTest::newRow("second start, then the books read at start-up") << Asked::SecondStart << Asked::AtStartUp;
}

void OneUpdateTest::aSecondUpdateWhileOneIsOpenStartsNoOther()
{
    QFETCH(Asked, first);
    QFETCH(Asked, second);
    EditorFixture f;
    f.writeEvents({{"Typed Here", {1960, 1, 1}}});
    const std::filesystem::path cards = f.dir.path() / "Kontakte Łódź";
    std::filesystem::create_directory(cards);
    StoreFixture::writeBytes((cards / "a.vcf").string(),
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:a\r\nFN:Zoë Ärmel\r\nBDAY:1984-02-29\r\nEND:VCARD\r\n");
    FollowedBooks followed;
    followed.add(BookKind::Folder, cards.string(), {}).updateAtStart = true;
    QCOMPARE(SaveAddressBooks(f.files, AddressBooksPath(*f.context), followed), 0);
    f.showAndActivate();

    const QString folder = QString::fromStdString(f.context->where.DataFolder);
    SingleEditor single(folder);
    QVERIFY(single.lock());
    single.answerRequests(f.form.get());
    connect(&single, &SingleEditor::updateRequested, f.form.get(), [&f] { f.form->UpdateAddressBooksNow(); });

    QObject answering;  // ends the answers still waiting when the test ends
    int previews = 0;
    bool secondAnswered = false;
    bool openAfterSecond = false;
    bool frontAfterSecond = false;
    bool applied = false;
    const auto onPreview = [&](QWidget& modal) {
        auto* preview = qobject_cast<UpdatePreviewForm*>(&modal);
        if (!preview) {
            modal.close();
            return;
        }
        if (++previews == 1) {
            preview->showMinimized();  // the user put it aside
            // Should the second update show a preview of its own, it is applied too.
            whenOtherModalShown(&answering, preview, [&](QWidget& other) {
                if (auto* again = qobject_cast<UpdatePreviewForm*>(&other)) {
                    ++previews;
                    again->ApplyCMD->click();
                } else {
                    other.close();
                }
            });
            if (second == Asked::SecondStart) {
                secondAnswered = askForUpdate(folder);
            } else {
                f.form->StartAddressBookUpdates();
                secondAnswered = true;
            }
            QCoreApplication::processEvents();  // what the second start or the read set going
            QCoreApplication::processEvents();
            openAfterSecond = preview->isVisible();
            frontAfterSecond = !preview->isMinimized();
        }
        preview->ApplyCMD->click();
        applied = true;
    };

    switch (first) {
    case Asked::SecondStart:
        whenOtherModalShown(&answering, nullptr, onPreview);
        QVERIFY(askForUpdate(folder));
        break;
    case Asked::AtStartUp:
        whenOtherModalShown(&answering, nullptr, onPreview);
        f.form->StartAddressBookUpdates();
        break;
    case Asked::UpdateNow:
        whenOtherModalShown(&answering, nullptr, [&](QWidget& modal) {
            auto* dialog = qobject_cast<AddressBooksForm*>(&modal);
            if (!dialog) {
                modal.close();
                return;
            }
            whenOtherModalShown(&answering, dialog, onPreview);
            dialog->UpdateCMD->click();
            dialog->CloseCMD->click();
        });
        f.form->AddressBooks1->trigger();
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(applied, 30000);
    QTest::qWait(200);  // a start-up read that waited has its turn now
    QVERIFY(secondAnswered);
    QVERIFY2(openAfterSecond, "the first preview stays open");
    if (second == Asked::SecondStart)
        QVERIFY2(frontAfterSecond, "the open preview comes to the front");
    QCOMPARE(f.fileNames(), (std::vector<std::string>{"Typed Here", "Zoë Ärmel"}));
    QCOMPARE(previews, 1);
    QCOMPARE(f.listTexts(false), (QStringList{"Typed Here", "Zoë Ärmel"}));
    QVERIFY(f.messages.log.empty());
}

QTEST_MAIN(OneUpdateTest)
#include "test_oneupdate.moc"
