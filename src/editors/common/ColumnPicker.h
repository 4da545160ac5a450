#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace zentaro {

// The column editing of the index and alternate-key dialogs: the entity's attributes to choose
// from, the chosen columns with their order ("A/D"), add, remove, up and down buttons and the
// columns as one text. It shows what it is given; the hooks change the columns, after which the
// dialog fills it again.
class ColumnPicker : public QWidget {
    Q_OBJECT

public:
    struct Names {
        const char* choices;  // object names of the two tables and the text
        const char* columns;
        const char* text;
    };
    ColumnPicker(const QStringList& choiceHeaders, const QStringList& columnHeaders, Names names,
                 QWidget* parent = nullptr);

    // Rows of cell texts; the current column row is kept within the new rows.
    void Fill(const std::vector<QStringList>& choices, const std::vector<QStringList>& columns, const QString& text,
              int currentColumn);
    void SetDescendingVisible(bool visible);
    int CurrentColumn() const;

    // The current choice row to add; a column row to remove or toggle; a move answers the row the
    // column went to.
    std::function<void(int choiceRow)> onAdd;
    std::function<void(int columnRow)> onRemove;
    std::function<void(int columnRow)> onToggle;
    std::function<int(int columnRow, int by)> onMove;

private:
    void Run(const std::function<void(int)>& hook, int row);
    void Move(int by);

    QTableWidget* choices_ = nullptr;
    QTableWidget* columns_ = nullptr;
    QLineEdit* text_ = nullptr;
};

}  // namespace zentaro
