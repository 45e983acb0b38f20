// The scene's state, the settings commands, the rebuild after a settings change,
// and the start-up routine that shows the about box.

#include "scene/scene.h"

#include "platform/picture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace scene {

namespace {

constexpr std::array<LoadSetting, 3> kLoadSettings{{
    {7, 41, 68},
    {9, 32, 51},
    {11, 26, 41},
}};

void check(QAction *action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

} // namespace

const LoadSetting &loadSetting(int anzahl)
{
    for (const LoadSetting &setting : kLoadSettings)
        if (setting.anzahl == anzahl)
            return setting;
    return kLoadSettings.front();
}

QString texts::forceMovable(int load)
{
    return QStringLiteral("Kraft F%1 kann verschoben werden").arg(load);
}

Scene::Scene(const SceneControls &controls)
    : k(controls.k)
    , vk(controls.vk)
    , fknopf(controls.buttons)
    , m_c(controls)
{
}

void Scene::setStatus(const QString &text)
{
    m_c.StBar->showMessage(text);
}

void Scene::knoepfe(bool show)
{
    for (int j = 1; j <= kMaxLoads; ++j)
        fknopf[j]->hide();
    const int loads = anzahl;
    for (int j = 1; j <= loads; ++j) {
        QPushButton *button = fknopf[j];
        button->setText(QStringLiteral("F%1").arg(loads + 1 - j));
        const int top = vk[j]->top() + figur[j].y0 + (kraftlaenge - geometry::buttonHeight) / 2;
        button->move(button->x(), top);
    }
    for (int j = 1; j <= 7; ++j)
        fknopf[j]->setVisible(show);
    for (int j = 8; j <= kMaxLoads; ++j)
        fknopf[j]->setVisible(show && ((j <= 9 && loads > 7) || loads > 9));
}

void Scene::messanzeige(bool show)
{
    m_c.Label1->setVisible(show);
    m_c.Edit1->setVisible(show);
    m_c.neu->setVisible(show);
}

void Scene::neuaufbau()
{
    const int loads = anzahl;
    for (int i = 1; i <= loads; ++i) {
        Kraftfigur &f = figur[i];
        f.x0 = zpa + 5;
        f.y0 = geometry::loadLineTop + (i - 1) * kraftlaenge;
        f.x1 = zpa + 5;
        f.y1 = geometry::loadLineTop + i * kraftlaenge;
        f.x2 = 2 * zpa + 5;
        f.y2 = geometry::poleY;
        f.x3 = 5;
        f.y3 = f.y0 + f.y1 - f.y2;
    }
    knoepfe(false);
    grundbild();
    m_c.Image1->hide();
    m_c.zug->hide();
    m_c.hauptbild->hide();
    m_c.Image4->hide();
    for (int i = 1; i <= loads; ++i)
        k[i]->hide();
    m_c.vv->setWidth(zpa + 5);
    m_c.vv->setLeft(zpa + geometry::homeLeft);
}

void Scene::setLoads(int loads)
{
    const LoadSetting &setting = loadSetting(loads);
    anzahl = setting.anzahl;
    lastabstand = setting.lastabstand;
    kraftlaenge = setting.kraftlaenge;
    check(m_c.N7Krfte1, anzahl == 7);
    check(m_c.N9Krfte1, anzahl == 9);
    check(m_c.N11Krfte1, anzahl == 11);
    neuaufbau();
}

void Scene::setPoleDistance(int distance)
{
    zpa = distance;
    check(m_c.ZPA60, zpa == 60);
    check(m_c.ZPA80, zpa == 80);
    check(m_c.ZPA100, zpa == 100);
    neuaufbau();
}

void Scene::N7Krfte1Click() { setLoads(7); }
void Scene::N9Krfte1Click() { setLoads(9); }
void Scene::N11Krfte1Click() { setLoads(11); }
void Scene::ZPA60Click() { setPoleDistance(60); }
void Scene::ZPA80Click() { setPoleDistance(80); }
void Scene::ZPA100Click() { setPoleDistance(100); }

void Scene::vglClick()
{
    vg = 3;
    check(m_c.vgl, true);
    check(m_c.vgs, false);
    check(m_c.vgm, false);
}

void Scene::vgmClick()
{
    vg = 9;
    check(m_c.vgl, false);
    check(m_c.vgs, false);
    check(m_c.vgm, true);
}

void Scene::vgsClick()
{
    vg = 17;
    check(m_c.vgl, false);
    check(m_c.vgs, true);
    check(m_c.vgm, false);
}

void Scene::FormActivate()
{
    anzahl = 7;
    kraftlaenge = loadSetting(anzahl).kraftlaenge;
    zpa = 60;
    neuaufbau();
    if (m_c.showAboutBox)
        m_c.showAboutBox();
    vg = 9;
}

} // namespace scene
