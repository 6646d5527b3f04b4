#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kestrin {

// The find dialog: a search text and a match-case box. It stays open while the
// user searches downwards through a document, raising OnFind for every
// "Find Next"; the owner does the searching.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    bool MatchCase() const;

    // Shows the dialog, or brings it to the front when it is already shown.
    void Execute();

    QLineEdit* textEdit() const { return edText; }
    QCheckBox* matchCaseBox() const { return cbMatchCase; }
    QPushButton* findNextButton() const { return FindNextCMD; }

signals:
    void OnFind();

private:
    void updateButton();

    QLineEdit* edText;
    QCheckBox* cbMatchCase;
    QPushButton* FindNextCMD;
};

} // namespace kestrin
