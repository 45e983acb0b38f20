#pragma once

// The about box: three photographs of arch bridges, the program's name, a notice
// and an OK button. Shown modally at start and by "Info ...".

#include <QDialog>

class QLabel;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override; // a new language: title, subtitle and button again

private:
    static constexpr int kSubtitleWidth = 159;
    void showTexts();

    QLabel *m_subtitle = nullptr;
};
