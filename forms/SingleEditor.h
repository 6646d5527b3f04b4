#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kestrin {

// One editor per data folder: two editors saving the same data file would
// each write back their own events and drop the other's. The running editor
// holds a lock file in the data folder (released at exit; the lock of a
// process that died is taken over) and listens for a second start, which asks
// it to come to the front instead of starting a window of its own. The
// companion program takes no lock: reading stays open to it.
class SingleEditor : public QObject {
    Q_OBJECT
public:
    // The lock file's name in the data folder.
    static constexpr const char* kLockFileName = "kestrin-editor.lock";

    explicit SingleEditor(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleEditor() override;

    // Takes the lock of the data folder, creating the folder when it is
    // missing. False when another running editor holds it. A folder that
    // takes no new file is locked in the user's runtime folder instead.
    bool lock();
    // Asks the editor holding the lock to come to the front; true when it
    // answered within the time given.
    bool bringRunningToFront(int timeoutMs = 3000);
    // Asks the editor holding the lock to update its address books (its
    // preview appears there); true when it took the request.
    bool askRunningToUpdate(int timeoutMs = 3000);
    // What this editor does when a second start asks it to update; the
    // request is answered first, then update runs from the event loop.
    void onUpdateRequest(std::function<void()> update) { updateRequested = std::move(update); }
    // From now on a second start brings window (or the dialog it shows) to
    // the front.
    void answerRequests(QWidget* window);
    // What a second start says when the running editor does not answer.
    QString alreadyRunningText() const;

private:
    void bringToFront();
    bool ask(const QByteArray& request, int timeoutMs);
    void answer(int client);
    QString serverName() const;

    QString folder;
    std::unique_ptr<QLockFile> lockFile;
    int listener = -1;       // the local socket second starts connect to
    QString socketPath;      // its name, removed when the editor ends
    QPointer<QWidget> window;
    std::function<void()> updateRequested;
};

} // namespace kestrin
