#include "window/drawingarea.h"

#include "window/history.h"
#include "window/language.h"
#include "drawing/jpegdecoder.h"
#include "drawing/picture.h"
#include "drawing/stage.h"
#include "drawing/vectorpicture.h"
#include "scene/scene.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace window {

namespace {

struct PicturePlace {
    const char *name;
    QRect geometry;
    bool transparent;
};

// The pictures in creation order, which is their first stacking order (later ones
// lie above earlier ones). The scene places the figures and arrows itself; the
// photograph, the train and the two overlays keep these places.
constexpr PicturePlace kPictures[] = {
    {"bridgePhoto", {16, 60, 481, 355}, false},
    {"measuringLines", {16, 60, 481, 245}, true},
    {"forceImage2", {512, 32, 161, 49}, true},
    {"forceImage1", {480, 0, 161, 41}, true},
    {"forceImage4", {504, 144, 161, 41}, true},
    {"linesOfAction", {16, 60, 481, 161}, true},
    {"loadArrow1", {64, 96, 41, 30}, true},
    {"loadArrow2", {88, 96, 41, 41}, true},
    {"loadArrow3", {120, 96, 41, 30}, true},
    {"loadArrow4", {152, 96, 41, 41}, true},
    {"loadArrow5", {184, 96, 41, 30}, true},
    {"loadArrow6", {216, 96, 41, 41}, true},
    {"loadArrow7", {256, 96, 41, 41}, true},
    {"forceImage3", {504, 96, 161, 41}, true},
    {"forceImage5", {504, 192, 161, 41}, true},
    {"forceImage7", {512, 312, 161, 41}, true},
    {"forceImage6", {504, 248, 161, 41}, true},
    {"rayCopy", {504, 368, 161, 73}, true},
    {"train", {16, 251, 473, 49}, false},
    {"loadArrow8", {264, 104, 41, 41}, true},
    {"loadArrow9", {272, 112, 41, 41}, true},
    {"loadArrow10", {280, 120, 41, 41}, true},
    {"loadArrow11", {288, 128, 41, 41}, true},
    {"forceImage8", {520, 320, 161, 41}, true},
    {"forceImage9", {528, 328, 161, 41}, true},
    {"forceImage10", {536, 336, 161, 41}, true},
    {"forceImage11", {544, 344, 161, 41}, true},
};

// Force buttons in creation order: forceButton1 ... forceButton7 come before the
// redraw button and the status bar, forceButton8 ... forceButton11 after them.
constexpr int kButtonTops[] = {0, 80, 112, 144, 176, 208, 240, 272, 304, 336, 368, 400};

} // namespace

const char *const DrawingArea::kSpacingCaption = QT_TRANSLATE_NOOP("MainWindow", "Abstand:");

DrawingArea::DrawingArea(QWidget *parent)
    : QWidget(parent)
{
    // The stage sits centred in this area, which it fills exactly except in full
    // screen.
    setObjectName(QStringLiteral("stageArea"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stage = new drawing::Stage(this);
    m_stage->setObjectName(QStringLiteral("stage"));
    m_stage->setFixedSize(kWidth, kHeight);
    layout->addWidget(m_stage, 0, 0, Qt::AlignCenter);
    m_controls.stage = m_stage;

    for (const PicturePlace &place : kPictures)
        m_stage->addPicture(QString::fromLatin1(place.name), place.geometry, place.transparent);
    for (int n = 1; n <= statics::kMaxLoads; ++n) {
        m_controls.loadArrows[n] = m_stage->picture(QStringLiteral("loadArrow%1").arg(n));
        m_controls.forceImages[n] = m_stage->picture(QStringLiteral("forceImage%1").arg(n));
    }
    m_controls.bridgePhoto = m_stage->picture(QStringLiteral("bridgePhoto"));
    m_controls.measuringLines = m_stage->picture(QStringLiteral("measuringLines"));
    m_controls.linesOfAction = m_stage->picture(QStringLiteral("linesOfAction"));
    m_controls.train = m_stage->picture(QStringLiteral("train"));
    m_controls.rayCopy = m_stage->picture(QStringLiteral("rayCopy"));
    m_controls.rayCopy->hide();

    // The finished arch ("Bogen zeigen"), above the figures; shown only while
    // the arch is, on the screen and in saved and printed pictures alike.
    m_controls.finishedArch = &m_stage->addPicture(QStringLiteral("finishedArch"), QRect(0, 0, kWidth, kHeight), true);
    m_controls.finishedArch->setLetsMouseThrough(true);
    m_controls.finishedArch->hide();
    // A load case over the finished arch, shown only while one is.
    m_controls.loadCase = &m_stage->addPicture(QStringLiteral("loadCase"), QRect(0, 0, kWidth, kHeight), true);
    m_controls.loadCase->setLetsMouseThrough(true);
    m_controls.loadCase->hide();
    // Marks on the arch, above every picture; shown only while it has some, and
    // only on the screen: a saved or printed picture holds the construction.
    m_controls.archMarks = &m_stage->addPicture(QStringLiteral("archMarks"), QRect(0, 0, kWidth, kHeight), true);
    m_controls.archMarks->setLetsMouseThrough(true);
    m_stage->setScreenOnly(*m_controls.archMarks);
    m_controls.archMarks->hide();
    // Labels of forces and dimensions, above the marks; shown only while the
    // values are.
    m_controls.valueLabels = &m_stage->addPicture(QStringLiteral("valueLabels"), QRect(0, 0, kWidth, kHeight), true);
    m_controls.valueLabels->setLetsMouseThrough(true);
    m_controls.valueLabels->hide();
    // "Tafel": the mark of the figure or lines picked, above everything; shown only
    // while something is picked.
    drawing::Picture &boardMark = m_stage->addPicture(QStringLiteral("boardMark"), QRect(0, 0, kWidth, kHeight), true);
    boardMark.setLetsMouseThrough(true);
    boardMark.hide();
    // "Lineal" during a task: above everything, on the screen only.
    drawing::Picture &ruler = m_stage->addPicture(QStringLiteral("ruler"), QRect(0, 0, kWidth, kHeight), true);
    ruler.setLetsMouseThrough(true);
    m_stage->setScreenOnly(ruler);
    ruler.hide();

    m_controls.bridgePhoto->setStretchedPicture(drawing::loadJpegResource(QStringLiteral(":/pictures/bridge.jpg")));
    m_controls.train->setStretchedPicture(std::make_shared<drawing::VectorPicture>(QStringLiteral(":/pictures/train")));

    // Child widgets, in creation order, which is also their tab order:
    // spacingEdit, forceButton1 ... 7, redrawButton, forceButton8 ... 11 (the
    // label and the status bar take no focus).
    m_controls.spacingLabel = new QLabel(m_stage);
    m_controls.spacingLabel->setObjectName(QStringLiteral("spacingLabel"));
    setCaption(m_controls.spacingLabel, "MainWindow", kSpacingCaption);
    m_stage->setWidgetGeometry(m_controls.spacingLabel, kSpacingLabelPlace);

    m_controls.spacingEdit = new QLineEdit(QStringLiteral("30"), m_stage);
    m_controls.spacingEdit->setObjectName(QStringLiteral("spacingEdit"));
    m_stage->setWidgetGeometry(m_controls.spacingEdit, QRect(504, 8, 33, 21));

    auto makeButton = [this](const QString &name, const QString &caption, const QRect &geometry) {
        auto *button = new QPushButton(caption, m_stage);
        button->setObjectName(name);
        m_stage->setWidgetGeometry(button, geometry);
        button->setAutoDefault(false);
        return button;
    };
    auto makeForceButton = [&](int j) {
        // Captions before the first use: F7 ... F1 from the top, then F8 ... F11.
        const int load = j <= 7 ? 8 - j : j;
        m_controls.forceButtons[j] = makeButton(QStringLiteral("forceButton%1").arg(j), QStringLiteral("F%1").arg(load),
                                                QRect(scene::geometry::forceButtonLeft, kButtonTops[j],
                                                      scene::geometry::forceButtonWidth, scene::geometry::buttonHeight));
    };
    for (int j = 1; j <= 7; ++j)
        makeForceButton(j);
    m_controls.redrawButton = makeButton(QStringLiteral("redrawButton"), QString(), QRect(544, 8, 97, 21));
    setCaption(m_controls.redrawButton, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "neu zeichnen"));

    auto *statusBar = new QStatusBar(m_stage);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    // A child widget paints its own face: pictures dragged below the drawing
    // area stay hidden behind the status bar.
    statusBar->setAutoFillBackground(true);
    m_stage->setWidgetGeometry(statusBar, QRect(0, kStatusBarTop, kWidth, kHeight - kStatusBarTop));
    m_controls.statusBar = statusBar;

    for (int j = 8; j <= statics::kMaxLoads; ++j)
        makeForceButton(j);
}

void DrawingArea::connectTo(scene::Scene &scene, History *history)
{
    scene::Scene *s = &scene;
    History *h = history;
    m_scene = s;
    m_history = h;
    qApp->installEventFilter(this);
    // A left press may begin a drag: the history keeps the scene as it was before
    // the press, as a step once the picture has moved.
    for (int i = 1; i <= statics::kMaxLoads; ++i) {
        drawing::Picture &image = *m_controls.forceImages[i];
        image.onMouseDown = [s, h, i, &image](const drawing::PictureMouseEvent &e) {
            const bool recorded = h && e.button == Qt::LeftButton;
            if (recorded)
                h->beginDrag(History::figureLabel(s->construction().loadOfImage(i)), image);
            s->figurePressed(i, e);
            if (recorded && !s->draggingFigure())
                h->endDrag();
        };
        image.onMouseMove = [s, h, i](const drawing::PictureMouseEvent &e) {
            s->figureMoved(i, e);
            if (h)
                h->dragMoved();
        };
        image.onMouseUp = [s, h, i](const drawing::PictureMouseEvent &e) {
            s->figureReleased(i, e);
            if (h && !s->draggingFigure()) {
                h->dragMoved();
                h->endDrag();
            }
        };
    }
    drawing::Picture &overlay = *m_controls.measuringLines;
    overlay.onMouseDown = [s, h, &overlay](const drawing::PictureMouseEvent &e) {
        const bool recorded = h && e.button == Qt::LeftButton;
        if (recorded)
            h->beginDrag(History::linesLabel(), overlay);
        s->linesPressed(e);
        if (recorded && !s->draggingLines())
            h->endDrag();
    };
    overlay.onMouseMove = [s, h](const drawing::PictureMouseEvent &e) {
        s->linesMoved(e);
        if (h)
            h->dragMoved();
    };
    overlay.onMouseUp = [s, h](const drawing::PictureMouseEvent &e) {
        s->linesReleased(e);
        if (h && !s->draggingLines())
            h->endDrag();
    };

    for (int j = 1; j <= statics::kMaxLoads; ++j)
        connect(m_controls.forceButtons[j], &QPushButton::clicked, this, [s, j] {
            s->bringForceToFront(j);
            if (s->board())
                s->pickFigure(j);
        });
    // A figure or the lines moved on the board: kept as a drag is, from just before
    // the move to the end of the press.
    s->setBeforeBoardMove([h](const drawing::Picture &moving, int load) {
        if (h)
            h->beginDrag(load > 0 ? History::figureLabel(load) : History::linesLabel(), moving);
    });
    setBoard(m_board);
    QPushButton *redraw = m_controls.redrawButton;
    connect(redraw, &QPushButton::clicked, this, [s, h, redraw] {
        if (h)
            h->record([redraw = QPointer<QPushButton>(redraw)] { return redraw ? redraw->text() : QString(); });
        s->drawMeasuringLines();
    });
    // Return in the spacing field is "neu zeichnen".
    connect(m_controls.spacingEdit, &QLineEdit::returnPressed, redraw, &QPushButton::click);
}

void DrawingArea::setBoard(bool on)
{
    m_board = on;
    if (!m_scene)
        return;
    if (!on) {
        m_stage->setPointerHandler({});
        return;
    }
    if (m_stage->hasPointerHandler())
        return;
    scene::Scene *s = m_scene;
    History *h = m_history;
    m_stage->setPointerHandler([s, h](const drawing::Stage::PointerEvent &e) {
        using Type = drawing::Stage::PointerEvent::Type;
        switch (e.type) {
        case Type::Press:
            s->boardPressed(e.pos, e.button);
            break;
        case Type::Move:
            s->boardMoved(e.pos);
            break;
        case Type::Release:
            if (e.button != Qt::LeftButton)
                break;
            s->boardReleased(e.pos);
            if (h) {
                h->dragMoved();
                h->endDrag();
            }
            break;
        case Type::Cancel:
            s->boardCancelled();
            if (h)
                h->endDrag();
            break;
        }
    });
}

bool DrawingArea::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == window() && key.key() == Qt::Key_Escape && !key.modifiers() && m_scene
            && !QApplication::activePopupWidget() && !QApplication::activeModalWidget() && m_scene->dropBoardChoice())
            return true;
        if (widget && widget->window() == window() && moveFrontFigure(key))
            return true;
        if (!key.isAutoRepeat())
            m_keyMoveHeld = false;
        break;
    }
    case QEvent::KeyRelease:
        if (!static_cast<const QKeyEvent *>(event)->isAutoRepeat())
            m_keyMoveHeld = false;
        break;
    case QEvent::MouseButtonPress:
        m_keyMoveHeld = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool DrawingArea::moveFrontFigure(const QKeyEvent &key)
{
    if (!m_scene || (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return false;
    const int step = key.modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    QPoint offset;
    switch (key.key()) {
    case Qt::Key_Left: offset = {-step, 0}; break;
    case Qt::Key_Right: offset = {step, 0}; break;
    case Qt::Key_Up: offset = {0, -step}; break;
    case Qt::Key_Down: offset = {0, step}; break;
    default: return false;
    }
    // The menu bar walked with the keys, an open menu or dialog, and an edit field
    // keep their arrows.
    const QWidget *focus = QApplication::focusWidget();
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()
        || qobject_cast<const QMenuBar *>(focus) || qobject_cast<const QLineEdit *>(focus))
        return false;
    const int i = m_scene->frontFigure();
    if (i == 0)
        return false;
    // A choice made on the board would mark the figure where it was.
    m_scene->dropBoardChoice();
    drawing::Picture &image = *m_controls.forceImages[i];
    const bool recorded = m_history && !(key.isAutoRepeat() && m_keyMoveHeld);
    if (recorded)
        m_history->beginDrag(History::figureLabel(m_scene->construction().loadOfImage(i)), image);
    const bool moved = m_scene->nudgeFrontFigure(offset);
    if (recorded) {
        m_history->dragMoved();
        m_history->endDrag();
    }
    m_keyMoveHeld = moved;
    return moved;
}

} // namespace window
