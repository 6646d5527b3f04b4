#include "components/HtmlViewer.h"

#include "components/PrintedPage.h"

#include "platform/Ansi.h"
#include "platform/FileOps.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

namespace kestrin {

namespace {

// A local file's bytes, read without waiting on a FIFO; false for anything
// but a readable regular file. Without data, only whether it opens.
bool readLocalFile(FileOps& ops, const QString& file, QByteArray* data)
{
    const std::string path = QFile::encodeName(file).toStdString();
    if (!data) {
        std::unique_ptr<ReadableFile> in;
        return ops.openRead(path, in) == 0;
    }
    std::string bytes;
    if (ReadWholeFile(ops, path, bytes) != 0)
        return false;
    *data = QByteArray::fromStdString(bytes);
    return true;
}

QString decodeHtml(const QByteArray& data)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    if (decoder.isValid()) {
        QString text = decoder.decode(data);
        if (!decoder.hasError())
            return text;
    }
    // Pages without a charset that are not valid UTF-8 come from the Windows code page.
    return QString::fromStdString(ansiToUtf8(std::string_view(data.constData(), data.size())));
}

bool isPicture(const QString& file)
{
    const QByteArray suffix = QFileInfo(file).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

QString pictureHtml(const QString& file)
{
    const QString title = QFileInfo(file).fileName().toHtmlEscaped();
    const QString src = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).toHtmlEscaped();
    return QStringLiteral("<html><head><title>%1</title></head><body><img src=\"%2\"></body></html>")
        .arg(title, src);
}

bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

} // namespace

HtmlViewer::HtmlViewer(QWidget* parent, FileOps& files) : QTextBrowser(parent), files(files)
{
    // Links are activated by our own mouse handling so that the events carry
    // the target as written; the keyboard keeps Qt's link navigation.
    setOpenLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByKeyboard);
    viewport()->setMouseTracking(true);
    setUndoRedoEnabled(false);
    SetDefFontName(QStringLiteral("Times New Roman"));
    SetDefPreFontName(QStringLiteral("Courier New"));
    SetMargins(0, 0);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlViewer::keyboardLinkActivated);
}

void HtmlViewer::SetDefFontName(const QString& family)
{
    // The widget's font becomes the document's default font. Every property
    // is set so that nothing is inherited from the window's own font.
    QFont font(family, 12, QFont::Normal, false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    setFont(font);
}

void HtmlViewer::SetDefPreFontName(const QString& family)
{
    QString quoted = family;
    quoted.replace(QLatin1Char('\''), QString());
    document()->setDefaultStyleSheet(
        QStringLiteral("pre, code, tt, kbd, samp { font-family: '%1'; }").arg(quoted));
}

void HtmlViewer::SetMargins(int marginWidth, int marginHeight)
{
    marginX = marginWidth;
    marginY = marginHeight;
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setMargin(0);
    format.setLeftMargin(marginX);
    format.setRightMargin(marginX);
    format.setTopMargin(marginY);
    format.setBottomMargin(marginY);
    document()->rootFrame()->setFrameFormat(format);
}

bool HtmlViewer::LoadFromFile(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    rememberScroll();
    if (!display(file))
        return false;
    addHistoryEntry(file);
    return true;
}

bool HtmlViewer::display(const QString& file)
{
    const bool picture = isPicture(file);
    // A picture is read once, by the page that shows it (loadResource).
    QByteArray data;
    if (!readLocalFile(files, file, picture ? nullptr : &data))
        return false;
    shownFile = file;
    pictureTitle = picture ? QFileInfo(file).fileName() : QString();
    // The base address lets relative links and pictures resolve against the
    // page's own folder.
    document()->setBaseUrl(QUrl::fromLocalFile(file));
    setHtml(picture ? pictureHtml(file) : decodeHtml(data));
    SetMargins(marginX, marginY);
    return true;
}

void HtmlViewer::addHistoryEntry(const QString& file)
{
    // Following a page after going back discards the pages ahead of it.
    entries.erase(entries.begin(), entries.begin() + std::min<qsizetype>(historyIndex, entries.size()));
    historyIndex = 0;
    if (entries.isEmpty() || entries.front().file != file)
        entries.prepend(Entry{file, 0});
    else
        entries.front().scrollY = 0;
    while (entries.size() > historyMaxCount)
        entries.removeLast();
    emit OnHistoryChange();
}

void HtmlViewer::rememberScroll()
{
    if (historyIndex >= 0 && historyIndex < entries.size() && entries[historyIndex].file == shownFile)
        entries[historyIndex].scrollY = verticalScrollBar()->value();
}

QStringList HtmlViewer::history() const
{
    QStringList files;
    for (const Entry& e : entries)
        files << e.file;
    return files;
}

void HtmlViewer::SetHistoryIndex(int index)
{
    if (index < 0 || index >= entries.size() || index == historyIndex)
        return;
    if (!QFileInfo(entries[index].file).isFile()) {
        emit OnMissingPage(entries[index].file);  // removed since it was visited
        return;
    }
    rememberScroll();
    const int previous = std::exchange(historyIndex, index);
    if (!display(entries[index].file)) {
        historyIndex = previous;
        emit OnMissingPage(entries[index].file);
        return;
    }
    verticalScrollBar()->setValue(entries[index].scrollY);
    emit OnHistoryChange();
}

void HtmlViewer::SetHistoryMaxCount(int count)
{
    historyMaxCount = std::max(1, count);
    bool dropped = false;
    while (entries.size() > historyMaxCount) {
        entries.removeLast();
        dropped = true;
    }
    if (historyIndex >= entries.size())
        historyIndex = std::max<int>(0, entries.size() - 1);
    if (dropped)
        emit OnHistoryChange();
}

QString HtmlViewer::DocumentTitle() const
{
    return pictureTitle.isEmpty() ? documentTitle() : pictureTitle;
}

bool HtmlViewer::FindText(const QString& text, bool matchCase)
{
    if (text.isEmpty())
        return false;
    return find(text, matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
}

int HtmlViewer::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

int HtmlViewer::Print(QPagedPaintDevice* printer, int fromPage, int toPage)
{
    SetPrintMargins(*printer, QMarginsF(PrintMarginLeft, PrintMarginTop, PrintMarginRight, PrintMarginBottom));
    QPainter painter;
    if (!painter.begin(printer))
        return 0;
    // Lay out a copy on the printer so that the screen page keeps its layout.
    // Its parent is the viewer, which loads its pictures.
    std::unique_ptr<QTextDocument> copy(document()->clone(this));
    copy->documentLayout()->setPaintDevice(printer);
    const QSizeF body = printer->pageLayout().paintRectPixels(printer->logicalDpiX()).size();
    copy->setPageSize(body);
    const int last = std::min(toPage, copy->pageCount());
    int printed = 0;
    for (int page = std::max(1, fromPage); page <= last; ++page) {
        if (printed > 0)
            printer->newPage();
        const QRectF clip(0, (page - 1) * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(0, -clip.top());
        // The layout draws a picture or table row that crosses the page's
        // edge whole; only the page's own part may reach the paper.
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        ++printed;
    }
    return painter.end() ? printed : -1;
}

QVariant HtmlViewer::loadResource(int type, const QUrl& name)
{
    Q_UNUSED(type);
    const QUrl url = name.isRelative() ? QUrl::fromLocalFile(shownFile).resolved(name) : name;
    if (!url.isLocalFile())
        return {};  // never fetched: the help reads local files only
    // Empty bytes, not an empty answer, for a file that cannot be read: on an
    // empty answer the document opens the file itself, and waits on a FIFO.
    QByteArray data;
    readLocalFile(files, url.toLocalFile(), &data);
    return QVariant(data);
}

void HtmlViewer::FollowLink(const QString& target)
{
    QString link = target.trimmed();
    if (link.isEmpty())
        return;
    if (link.startsWith(QLatin1Char('#'))) {
        scrollToAnchor(link.mid(1));
        return;
    }
    link.replace(QLatin1Char('\\'), QLatin1Char('/'));  // pages written with Windows paths
    const QUrl written(link);
    // A one-letter scheme is a drive letter, which names no file here either.
    if (!written.isRelative() && !written.isLocalFile())
        return;
    const QUrl url = written.isRelative() ? QUrl::fromLocalFile(shownFile).resolved(written) : written;
    const QString file = QFileInfo(url.toLocalFile()).absoluteFilePath();
    if (!QFileInfo(file).isFile()) {
        emit OnMissingPage(file);
        return;
    }
    const QString anchor = url.fragment();
    if (!shownFile.isEmpty() && sameFile(file, shownFile)) {
        if (anchor.isEmpty())
            verticalScrollBar()->setValue(0);
        else
            scrollToAnchor(anchor);
        return;
    }
    if (LoadFromFile(file) && !anchor.isEmpty())
        scrollToAnchor(anchor);
}

void HtmlViewer::setCovered(const QString& target)
{
    if (target == covered)
        return;
    covered = target;
    viewport()->setCursor(target.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    emit OnHotSpotCovered(target);
}

void HtmlViewer::mouseMoveEvent(QMouseEvent* event)
{
    QTextBrowser::mouseMoveEvent(event);
    setCovered(anchorAt(event->position().toPoint()));
}

void HtmlViewer::leaveEvent(QEvent* event)
{
    QTextBrowser::leaveEvent(event);
    setCovered(QString());
}

void HtmlViewer::mousePressEvent(QMouseEvent* event)
{
    pressedAnchor = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    QTextBrowser::mousePressEvent(event);
}

void HtmlViewer::mouseReleaseEvent(QMouseEvent* event)
{
    QTextBrowser::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || pressedAnchor.isEmpty())
        return;
    const QString target = std::exchange(pressedAnchor, QString());
    // A press that dragged out a selection, or ended off the link, is no click.
    if (textCursor().hasSelection() || anchorAt(event->position().toPoint()) != target)
        return;
    linkActivated(target);
}

void HtmlViewer::keyboardLinkActivated(const QUrl& url)
{
    // The keyboard selects the whole link; read its target as the page wrote it.
    QTextCursor cursor(document());
    cursor.setPosition(textCursor().selectionStart() + 1);
    const QString href = cursor.charFormat().anchorHref();
    linkActivated(href.isEmpty() ? url.toString() : href);
}

void HtmlViewer::linkActivated(const QString& target)
{
    bool handled = false;
    emit OnHotSpotClick(target, handled);
    if (!handled)
        FollowLink(target);
}

} // namespace kestrin
