#pragma once

// The information pages: a page of bridge photographs and a page about the
// program, shown one at a time, modally, in a window that scrolls vertically.

#include <QDialog>

class QAction;
class QLabel;
class QMenuBar;
class QScrollArea;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    // The commands of the main window's "Informationen" menu; each returns when the
    // window is closed again.
    void zumProgramm1Click(); // "Brückenbeispiele"
    void zumProgramm2Click(); // "zum Programm"

    QLabel *Image1 = nullptr; // the bridge-examples page
    QLabel *Image2 = nullptr; // the page about the program
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void zurck1Click();
    void fitContent();

    QMenuBar *m_menu = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
};
