#pragma once

// "Vergrößerung": the main window at 100, 150 or 200 % and in full screen. The
// whole window scales by one factor: the fonts of its menus and controls, the
// drawing area with its child widgets (the stage lays them out in drawing
// pixels) and the drawing itself. The scene never sees the factor: it works in
// drawing pixels at every size.

#include <QObject>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QWidget;

namespace window {

class DrawingArea;

class Magnifier : public QObject {
    Q_OBJECT
public:
    static constexpr int kPercents[] = {100, 150, 200};

    static bool isChoice(int percent);

    // Magnifies `window`, whose central widget is `area`; Escape in full screen
    // is an action of the window.
    Magnifier(QMainWindow &window, DrawingArea &area);
    // Fills the "Vergrößerung" submenu: 100, 150 and 200 %, "Vollbild".
    void fillMenu(QMenu *submenu);
    // Lays the window out at the remembered magnification (100 % when none is
    // remembered); once the window's menus all exist, so that each takes its font.
    void start();

    // The choice in effect (ticked): the preferred one, or the largest below it
    // whose window fits the screen's available area.
    int percent() const { return m_shownPercent; }
    // The choice made (remembered, or given for this run), whether it fits or not.
    int preferredPercent() const { return m_percent; }
    // Whether the window at `percent` fits the available area of the screen it is
    // on, its frame included; 100 % always counts as fitting.
    bool fits(int percent);
    // The factor the window is drawn at now: the chosen percentage, or in full
    // screen the largest factor at which the drawing area fits below the menu bar.
    qreal factor() const { return m_factor; }
    bool isFullScreen() const { return m_fullScreen; }

    // Chooses 100, 150 or 200 % (anything else is ignored); `remember` keeps it as
    // the preference for the next start. The window takes the largest choice up to
    // it that fits the screen, and ticks that; on a larger screen the preferred one
    // comes back. In full screen the choice takes effect when full screen is left.
    void setPercent(int percent, bool remember);
    void setFullScreen(bool on);

    // Makes room for the spacing field's caption at the current font, language and
    // magnification; again after every change of language.
    void fitSpacingCaption();
    // The reasons of the choices that do not fit, again in the language in effect.
    void retranslate();

    // The factor of the magnifier of `widget`'s window (1 without one).
    static qreal factorOf(const QWidget *widget);
    // Gives a dialog or message box of the main window (its parent) the window's
    // magnified font, and a message box its icon at the same factor.
    static void magnifyDialog(QWidget *dialog);

Q_SIGNALS:
    // The factor the window is drawn at changed: the program's other windows follow.
    void factorChanged(qreal factor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fonts, drawing area and the window's size for the factor in effect.
    void apply();
    void setFactor(qreal factor);
    qreal fullScreenFactor();
    // The largest choice up to `percent` that fits, 100 at the least.
    int fittingPercent(int percent);
    // Enables the choices that fit and gives the others their reason; applies the
    // choice in effect when it changed (another screen, another available area).
    void updateChoices();
    int menuBarHeight(int percent);
    // Places the window, `size` large, centred on `centre` and moved onto the
    // screen as far as it fits.
    void centreOn(const QPoint &centre, const QSize &size);

    QMainWindow &m_window;
    DrawingArea &m_area;
    QActionGroup *m_group = nullptr;
    QAction *m_fullScreenAction = nullptr;
    QAction *m_leaveAction = nullptr;
    int m_percent = 100;
    int m_shownPercent = 100;
    bool m_watchingScreen = false;
    qreal m_factor = 1.0;
    bool m_fullScreen = false;
    bool m_centred = false; // on its first show
};

} // namespace window
