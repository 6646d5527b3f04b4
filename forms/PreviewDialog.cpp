#include "forms/PreviewDialog.h"

#include "components/Look.h"
#include "components/WindowFrame.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrin {

PreviewDialog::PreviewDialog(QWidget* parent) : QDialog(parent)
{
    setFont(ArialFont(kPt10, false));
}

void PreviewDialog::setUp(const Layout& look, QList<QTreeWidgetItem*> rows, std::size_t moreSkipped)
{
    setWindowTitle(look.title);
    Summary = new QLabel(look.summary, this);
    Summary->setWordWrap(true);

    Entries = new QTreeWidget(this);
    Entries->setAccessibleName(look.entriesName);
    Entries->setRootIsDecorated(false);
    Entries->setUniformRowHeights(true);
    // No text is cut short with "...": a reason is either whole or, on a
    // screen too narrow for it, runs to the edge of its column.
    Entries->setWordWrap(true);
    Entries->setTextElideMode(Qt::ElideNone);
    Entries->setHeaderLabels(look.columns);
    if (moreSkipped > 0) {
        QStringList more(look.columns.size());
        more.back() = tr("and %1 more entries skipped").arg(moreSkipped);
        rows.append(new QTreeWidgetItem(more));
    }
    Entries->addTopLevelItems(rows);
    Entries->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Entries->header()->setStretchLastSection(true);
    if (!rows.isEmpty())
        Entries->setCurrentItem(rows.first());

    auto* buttons = new QDialogButtonBox(this);
    AcceptCMD = buttons->addButton(look.acceptCaption, QDialogButtonBox::AcceptRole);
    CancelCMD = buttons->addButton(QDialogButtonBox::Cancel);
    AcceptCMD->setEnabled(look.canAccept);
    AcceptCMD->setDefault(look.canAccept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addWidget(Entries);
    layout->addWidget(buttons);
    const int wanted = wantedWidth();
    const int room = screen() ? screen()->availableGeometry().width() : wanted;
    // Rows of one height lay out thousands of rows at once; only a dialog
    // too narrow for a reason asks for rows as high as their texts. Their
    // heights are laid out before the column has its final width, so a
    // reason wider than that column still shows on one line.
    if (wanted > room) {
        // The last column takes the room left, not more.
        Entries->header()->setStretchLastSection(false);
        Entries->header()->setSectionResizeMode(Entries->columnCount() - 1, QHeaderView::Stretch);
        Entries->setUniformRowHeights(false);
        Entries->doItemsLayout();
    }
    resize(std::max(640, std::min(wanted, room)), 380);
    Entries->setFocus();
    CentreFrameOnScreen(*this);
}

void PreviewDialog::makeTickable(QTreeWidgetItem* row, bool& take, const QString& what)
{
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, take ? Qt::Checked : Qt::Unchecked);
    row->setToolTip(0, what);
    ticks.push_back({row, &take});
}

void PreviewDialog::accept()
{
    for (const auto& [row, take] : ticks)
        *take = row->checkState(0) == Qt::Checked;
    QDialog::accept();
}

int PreviewDialog::wantedWidth()
{
    // Every column at the width of its widest text, the last one too.
    QHeaderView* header = Entries->header();
    header->setStretchLastSection(false);
    header->resizeSections(QHeaderView::ResizeToContents);
    int columns = 0;
    for (int column = 0; column < Entries->columnCount(); ++column)
        columns += header->sectionSize(column);
    header->setStretchLastSection(true);
    const QMargins margins = layout()->contentsMargins();
    return columns + 2 * Entries->frameWidth() + Entries->verticalScrollBar()->sizeHint().width() + margins.left()
           + margins.right();
}

} // namespace kestrin
