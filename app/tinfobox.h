#pragma once

// The about box: three photographs of arch bridges, the program's name, a notice
// and an OK button. Shown modally at start and by "Info ...".

#include <QDialog>

class QPushButton;

class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr;

private:
    void Button1Click();
};
