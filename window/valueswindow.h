#pragma once

// "Kräfte und Maße": a tool window of the main window with the construction's
// values as a read-only table (the rows and columns that "Kopieren" puts on the
// clipboard), the check of the rise "H · f = … = M₀" beneath it, and "Kopieren".
// It shows what it is given; the main window gives it the scene's values after
// each change of them. The numbers follow the language's decimal sign.

#include "statics/forcevalues.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace window {

class ValuesWindow : public QWidget {
    Q_OBJECT
public:
    // A tool window of `mainWindow`, whose font (its magnification) it follows.
    explicit ValuesWindow(QWidget *mainWindow);

    // Shows `values` in the table and in the check line.
    void showValues(const statics::ForceValues &values);

    // "H · f = 2440 kNm = M₀ = 2450 kNm": H · f and M₀ in the table's decimals

Q_SIGNALS:
    // The user closed the window (not a hide by the program).
    void closedByUser();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override; // presses on the main window
    void closeEvent(QCloseEvent *event) override;

private:
    void showTable();
    void copyTable();

    QTableWidget *m_table = nullptr;
    QLabel *m_check = nullptr;
    QPushButton *m_copy = nullptr;
    std::optional<statics::ForceValues> m_values;
};

} // namespace window
