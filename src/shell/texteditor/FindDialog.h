#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace zentaro {

// The find dialog of the text editor: the searched text, the direction and the two options; each
// "Find Next" asks its owner to search once more. It stays open beside the editor.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindDialog(QWidget* parent = nullptr);

    QString Text() const;
    bool Forward() const;
    bool MatchCase() const;
    bool WholeWord() const;
    void SetText(const QString& text);

signals:
    void FindRequested();

private:
    QLineEdit* text_;
    QRadioButton* down_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
};

}  // namespace zentaro
