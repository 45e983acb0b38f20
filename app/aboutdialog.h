#pragma once

// The about box: three photographs of arch bridges, the program's name, a notice
// and an OK button. Shown modally at start and by "Info ...".

#include <QDialog>

class QPushButton;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    QPushButton *okButton = nullptr;
};
