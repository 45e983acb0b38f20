#pragma once

// The about box: three photographs of arch bridges, the program's name, a notice
// and an OK button. Shown modally at start and by "Info ...".

#include <QDialog>
#include <QSize>

class QLabel;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    // Every place, size, font and photograph at `factor` times its size at 100 %,
    // as the main window is magnified.
    void setMagnification(qreal factor);

protected:
    void changeEvent(QEvent *event) override; // a new language: title, subtitle and button again
    void showEvent(QShowEvent *event) override; // the photographs, decoded at the first show

private:
    static constexpr int kSubtitleWidth = 159;
    static constexpr QSize kSize{555, 279};
    void showTexts();

    QLabel *m_subtitle = nullptr;
    qreal m_factor = 1.0;
};
