#pragma once

// The main window: the drawing area with its pictures, the force buttons, the
// measuring controls, the status bar and the menu; binds every command to the scene.

#include "scene/scene.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QStatusBar;
class AboutDialog;
class InfoWindow;

namespace platform {
class Stage;
}
namespace app {
class Magnifier;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The drawing area's size below the menu bar, in client pixels.
    static constexpr int kClientWidth = 792;
    static constexpr int kClientHeight = 554;
    // The status bar's top: the drawing above it is what "Bild speichern …" and
    // "Drucken …" put out.
    static constexpr int kStatusBarTop = 537;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The other two windows, created after this one.
    void setWindows(AboutDialog *aboutDialog, InfoWindow *infoWindow);

    scene::Scene &scene() { return *m_scene; }
    platform::Stage *stage() const { return m_stage; }
    // The status bar lies inside the drawing area (QMainWindow's own status bar,
    // which menus clear while they are hovered, is never created).
    QStatusBar *stageStatusBar() const { return m_controls.statusBar; }

    // Menu commands of this window.
    void showBridgeExamples();
    void showProgramPage();
    void showAbout();
    void quit();
    void showLoadsDialog(); // "Lasten und Pol …"

    // Settings for one run (from the command line), applied after the start-up
    // routine has set the defaults.
    void setStartSettings(std::function<void(scene::Scene &)> apply) { m_startSettings = std::move(apply); }

    // "Extras": magnification and full screen, saving and printing the drawing.
    app::Magnifier &magnifier() const { return *m_magnifier; }
    void savePicture();
    void printPicture();
    // Places a window of `size` centred on `centre`, moved onto the screen as far as
    // it fits.
    void centreOn(const QPoint &centre, const QSize &size);
    // Makes room for the spacing field's caption at the current font, language and
    // magnification.
    void fitSpacingLabel();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override; // a new language: every caption and the status again

private:
    void createControls();
    void createMenu();
    // Captions are German source texts marked with QT_TR_NOOP; they follow the language.
    QAction *addCommand(QWidget *menu, const QString &name, const char *caption, void (MainWindow::*handler)());
    QActionGroup *addSettingGroup(QMenu *menu);
    void addSetting(QActionGroup *group, const QString &name, const char *caption, int value, bool checked,
                    std::function<void(scene::Scene &, int)> apply);
    void scheduleStartUp();
    void startUp();
    // "Extras", between "Messlinien" and "Ende", made on first use.
    QMenu *extrasMenu();
    void addLanguageMenu();
    void showLanguageChecked();

    // "Bogen vorführen" and "Rückmeldung beim Verschieben", whose choice is kept.
    void addArchItems();

    // "Vergrößerung" ▸ …, "Bild speichern …", "Drucken …".
    void createPresentationCommands();

    platform::Stage *m_stage = nullptr;
    scene::SceneControls m_controls;
    std::unique_ptr<scene::Scene> m_scene;
    AboutDialog *m_aboutDialog = nullptr;
    InfoWindow *m_infoWindow = nullptr;
    QMenu *m_extrasMenu = nullptr;
    QActionGroup *m_languageGroup = nullptr;
    bool m_startUpScheduled = false;
    bool m_centred = false;
    std::function<void(scene::Scene &)> m_startSettings;
    app::Magnifier *m_magnifier = nullptr;
};
