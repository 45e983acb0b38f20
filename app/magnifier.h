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

namespace app {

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

    int percent() const { return m_percent; }
    // The factor the window is drawn at now: the chosen percentage, or in full
    // screen the largest factor at which the drawing area fits below the menu bar.
    qreal factor() const { return m_factor; }
    bool isFullScreen() const { return m_fullScreen; }

    // Chooses 100, 150 or 200 % (anything else is ignored) and ticks it; `remember`
    // keeps it as the preference for the next start. In full screen the choice
    // takes effect when full screen is left.
    void setPercent(int percent, bool remember);
    void setFullScreen(bool on);

    // Makes room for the spacing field's caption at the current font, language and
    // magnification; again after every change of language.
    void fitSpacingCaption();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fonts, drawing area and the window's size for the factor in effect.
    void apply();
    void setFactor(qreal factor);
    qreal fullScreenFactor();
    // Places the window, `size` large, centred on `centre` and moved onto the
    // screen as far as it fits.
    void centreOn(const QPoint &centre, const QSize &size);

    QMainWindow &m_window;
    DrawingArea &m_area;
    QActionGroup *m_group = nullptr;
    QAction *m_fullScreenAction = nullptr;
    QAction *m_leaveAction = nullptr;
    int m_percent = 100;
    qreal m_factor = 1.0;
    bool m_fullScreen = false;
    bool m_centred = false; // on its first show
};

} // namespace app
