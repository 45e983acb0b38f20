#pragma once

// The main window: the drawing area with its pictures, the force buttons, the
// measuring controls, the status bar and the menu; binds every command to the scene.

#include "scene/scene.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class TForm3;
class TInfoBox;

namespace platform {
class Stage;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The drawing area's size below the menu bar, in client pixels.
    static constexpr int kClientWidth = 792;
    static constexpr int kClientHeight = 554;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The other two windows, created after this one.
    void setWindows(TInfoBox *infoBox, TForm3 *form3);

    scene::Scene &scene() { return *m_scene; }
    platform::Stage *stage() const { return m_stage; }
    QStatusBar *StBar = nullptr;

    // Menu commands of this window.
    void zumProgramm1Click();
    void zumProgramm2Click();
    void Info1Click();
    void ende1Click();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenu();
    QAction *addCommand(QWidget *menu, const QString &name, const QString &caption, void (TForm1::*handler)());
    QAction *addSetting(QMenu *menu, const QString &name, const QString &caption, bool checked,
                        void (scene::Scene::*handler)());
    void FormActivate();

    platform::Stage *m_stage = nullptr;
    scene::SceneControls m_controls;
    std::unique_ptr<scene::Scene> m_scene;
    TInfoBox *m_infoBox = nullptr;
    TForm3 *m_form3 = nullptr;
    bool m_activated = false;
    bool m_centred = false;
};
