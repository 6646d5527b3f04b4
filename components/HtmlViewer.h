#pragma once

#include "platform/FileOps.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBrowser>

class QPagedPaintDevice;

namespace kestrin {

// A viewer for HTML pages on the local disk: a QTextBrowser with a history of
// visited pages (the newest at index 0), hover and click events that carry a
// link's target exactly as the page writes it, find, and printing of a page
// range. It reads local files only; it never fetches anything over the
// network, so a web address is left to whoever handles OnHotSpotClick.
class HtmlViewer : public QTextBrowser {
    Q_OBJECT
public:
    // files: where the pages and pictures are read.
    explicit HtmlViewer(QWidget* parent = nullptr, FileOps& files = *PosixFileOps::instance());

    // Shows the file and makes it the newest history entry, at index 0. The
    // entries newer than the page shown are dropped first, and the oldest one
    // when the history would grow past HistoryMaxCount. Loading the page that
    // is already the newest entry reloads it without a second entry.
    // Returns false, changing nothing, when the file cannot be read.
    bool LoadFromFile(const QString& path);

    // Full paths of the visited pages, newest first.
    QStringList history() const;
    int HistoryIndex() const { return historyIndex; }
    // Shows the entry at index and raises OnHistoryChange; an index outside
    // 0 .. count - 1, or the entry already shown, changes nothing. When the
    // entry's file has gone since it was visited, the page shown and the
    // index stay and OnMissingPage is raised instead.
    void SetHistoryIndex(int index);
    void SetHistoryMaxCount(int count);
    int HistoryMaxCount() const { return historyMaxCount; }
    // The page shown, or empty before the first load.
    QString currentFile() const { return shownFile; }
    // The title of the page shown (its <title>, or a picture's file name).
    QString DocumentTitle() const;

    // Selects and scrolls to the next occurrence after the cursor. When there
    // is none, returns false and leaves selection and position as they were.
    bool FindText(const QString& text, bool matchCase);
    // Characters in the selection.
    int SelLength() const;

    // Prints pages fromPage to toPage (1-based, clipped to the document) with
    // the print margins, on a printer or a PDF writer. Returns the number of
    // pages printed, 0 when the printer could not be started, -1 when it
    // could not be ended (the printout is then incomplete).
    int Print(QPagedPaintDevice* printer, int fromPage, int toPage);
    double PrintMarginLeft = 2.0;  // centimetres
    double PrintMarginRight = 2.0;
    double PrintMarginTop = 2.0;
    double PrintMarginBottom = 2.0;

    void SetDefFontName(const QString& family);
    void SetDefPreFontName(const QString& family);
    // Space in pixels between the page's content and the viewer's edges.
    void SetMargins(int marginWidth, int marginHeight);

    // What the viewer does with a clicked link when no handler of
    // OnHotSpotClick took it: scroll to an anchor, open another local page
    // (resolved against the folder of the page shown) or show a picture.
    // Remote addresses do nothing; a link to a local file that does not exist
    // raises OnMissingPage.
    void FollowLink(const QString& target);

signals:
    // The mouse pointer moved onto a link (its target) or off it (empty).
    void OnHotSpotCovered(const QString& target);
    // A link was clicked; when handled is still false afterwards the viewer
    // follows the link itself. Connect directly: handled is written back.
    void OnHotSpotClick(const QString& target, bool& handled);
    // The history list or index changed.
    void OnHistoryChange();
    // A link, Back or Forward led to a local file that does not exist (its
    // full path); the page shown stays.
    void OnMissingPage(const QString& file);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    FileOps& files;
    struct Entry {
        QString file;
        int scrollY = 0;
    };

    bool display(const QString& file);
    void addHistoryEntry(const QString& file);
    void rememberScroll();
    void setCovered(const QString& target);
    void linkActivated(const QString& target);
    void keyboardLinkActivated(const QUrl& url);

    QList<Entry> entries;
    int historyIndex = 0;
    int historyMaxCount = 10;
    QString shownFile;
    QString pictureTitle;
    QString covered;
    QString pressedAnchor;
    int marginX = 0;
    int marginY = 0;
};

} // namespace kestrin
