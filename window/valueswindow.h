#pragma once

// "Kräfte und Maße": a tool window of the main window with the construction's
// values as a read-only table (the rows and columns that "Kopieren" puts on the
// clipboard), the check of the rise "H · f = … = M₀" beneath it, and "Kopieren".
// It shows what it is given; the main window gives it the scene's values after
// each change of them. The numbers follow the language's decimal sign.

#include "statics/forcevalues.h"
#include "statics/loadcase.h"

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

    // Shows `values` in the table and in the check line; a load case's rows
    // ("Lastfall …") after the construction's while one is shown.
    void showValues(const statics::ForceValues &values, const std::optional<statics::LoadCaseValues> &loadCase = std::nullopt);

    // Puts the window where it covers neither the drawing nor the main window's
    // controls, with its title and every column in view: beside the main window,
    // right of it where the screen's available area has room, else left of it; in
    // full screen right of the drawing, at the screen's right edge. Where the room
    // is narrower than the window, its font gives way, down to the program's own
    // (100 %) size, until it fits; where even that does not fit, the window keeps
    // that size at the screen's edge on the roomier side. Done on every show, and
    // whenever the main window moves, grows, shrinks or changes its state.
    void placeBesideMainWindow();

    // "H · f = 2440 kNm = M₀ = 2450 kNm": H · f and M₀ in the table's decimals

Q_SIGNALS:
    // The user closed the window (not a hide by the program).
    void closedByUser();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override; // the main window moved or resized
    void closeEvent(QCloseEvent *event) override;

private:
    void showTable();
    void copyTable();
    // Tries the main window's font, then smaller ones down to the program's own,
    // until the window is at most `room` wide (frame included); true if one fits.
    bool fitWidth(int room);
    int frameWidth() const; // the window's width with its frame

    QTableWidget *m_table = nullptr;
    QLabel *m_check = nullptr;
    QPushButton *m_copy = nullptr;
    std::optional<statics::ForceValues> m_values;
    std::optional<statics::LoadCaseValues> m_loadCase;
    bool m_placing = false;
};

} // namespace window
