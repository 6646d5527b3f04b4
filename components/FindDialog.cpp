/*
 * A modeless find dialog that keeps a search text and a match-case box and emits OnFind for every
 * Find Next click; the owner reads FindText and MatchCase and does the search itself, and Execute
 * only shows or raises the dialog.
 */
#include "components/FindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestrin {

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent),
      edText(new QLineEdit(this)),
      cbMatchCase(new QCheckBox(tr("Match &case"), this)),
      FindNextCMD(new QPushButton(tr("&Find Next"), this))
{
    setWindowTitle(tr("Find"));
    // Modeless, so the document stays usable while the dialog is open between searches.
    setModal(false);
    auto* label = new QLabel(tr("Fi&nd what:"), this);
    // The buddy makes the label's Alt+N shortcut focus the text box.
    label->setBuddy(edText);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    // As the default button, Find Next also fires on Enter in the text box.
    FindNextCMD->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edText, 0, 1);
    grid->addWidget(FindNextCMD, 0, 2);
    grid->addWidget(cbMatchCase, 1, 0, 1, 2);
    grid->addWidget(cancel, 1, 2);
    edText->setMinimumWidth(200);

    connect(FindNextCMD, &QPushButton::clicked, this, &FindDialog::OnFind);
    // Cancel hides the dialog through reject; its text and check box are kept for the next
    // Execute.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edText, &QLineEdit::textChanged, this, &FindDialog::updateButton);
    // Called once here so Find Next starts disabled while the text is still empty.
    updateButton();
}

QString FindDialog::FindText() const
{
    return edText->text();
}

void FindDialog::SetFindText(const QString& text)
{
    edText->setText(text);
}

bool FindDialog::MatchCase() const
{
    return cbMatchCase->isChecked();
}

void FindDialog::Execute()
{
    show();
    raise();
    activateWindow();
    edText->setFocus();
    // All of the previous text is selected, so typing replaces it while Enter searches for it
    // again.
    edText->selectAll();
}

void FindDialog::updateButton()
{
    // Find Next is enabled only while there is text to search for.
    FindNextCMD->setEnabled(!edText->text().isEmpty());
}

} // namespace kestrin
