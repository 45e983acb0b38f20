#pragma once

// The information pages: a page of bridge photographs and a page about the
// program, shown one at a time, modally, in a window that scrolls vertically.
// Given the main window as parent, it is a dialog of that window.

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QMenuBar;
class QScrollArea;

class InfoWindow : public QDialog {
    Q_OBJECT
public:
    // `languageCode` names the program's language in effect ("de", "en"), which
    // the pages' pictures follow: German ones carry no suffix, others end in
    // "_<code>".
    explicit InfoWindow(std::function<QString()> languageCode, QWidget *parent = nullptr);

    // The commands of the main window's "Informationen" menu; each opens the window
    // over the main window and returns at once.
    void showBridgeExamples(); // "Brückenbeispiele"
    void showProgramPage(); // "zum Programm"

    // The pages, the menu's font and the window at `factor` times their size at
    // 100 %, as the main window is magnified.
    void setMagnification(qreal factor);

protected:
    void changeEvent(QEvent *event) override; // a new language: title, "zurück" and pages again

private:
    enum class Page { None, Examples, Program };
    void fitContent();
    void showTexts();

    std::function<QString()> m_languageCode;
    Page m_shown = Page::None;
    QString m_picturesSuffix; // of the pictures the pages show: "_en" or none
    QAction *m_back = nullptr;
    QMenuBar *m_menu = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_examplesPage = nullptr;
    QLabel *m_programPage = nullptr;
    qreal m_factor = 1.0;
};
