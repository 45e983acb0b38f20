// The answer panel: the task's questions, "Prüfen", "Abgeben" and "Lineal".

#include "window/taskpanel.h"

#include "output/download.h"
#include "output/lessonfile.h"
#include "output/resultfile.h"
#include "statics/numberformat.h"
#include "statics/translation.h"
#include "window/lessondialog.h"
#include "window/savefile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace window {

namespace {

using statics::TaskItem;
using statics::Verdict;

// Puts a task's questions, has the answers checked, shows the verdicts and saves the result. The
// buttons only emit signals; the owner answers with check or showHandedIn, passing the
// construction, and a task must have been started before showHandedIn. Those two methods keep the
// checked construction and answers together with the check made of them, and startTask discards
// the check. They all end in showTexts, which rewrites the labels from these members and places a
// visible panel anew.
constexpr int kGap = 8; // between the main window's frame and the panel's

// An item's number is its row in m_names, m_fields and m_verdicts. The loops cast rows back to
// items, so the enumerators must run from 0 to taskItemCount - 1 without gaps.
int index(TaskItem item)
{
    return static_cast<int>(item);
}

constexpr TaskItem kNumberItems[] = {TaskItem::Thrust, TaskItem::Rise, TaskItem::PieceForce, TaskItem::Height};

// Object names for the fields; the verdict labels append "Check", as in thrustAnswerCheck. The
// construction has no field, so its name appears only as constructionVerdictCheck.
const char *fieldName(TaskItem item)
{
    switch (item) {
    case TaskItem::Thrust:
        return "thrustAnswer";
    case TaskItem::Rise:
        return "riseAnswer";
    case TaskItem::PieceForce:
        return "pieceForceAnswer";
    case TaskItem::Height:
        return "heightAnswer";
    case TaskItem::Construction:
        break;
    }
    return "constructionVerdict";
}

// Asked only for items with a field, so the metre that the construction would get is not shown.
statics::Unit unitOf(TaskItem item)
{
    return item == TaskItem::Thrust || item == TaskItem::PieceForce ? statics::Unit::Kilonewton : statics::Unit::Metre;
}

// Seconds are padded to two digits and minutes do not roll over into hours: 65 gives 1:05 and 3700
// gives 61:40.
QString timeText(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace {

// The free functions look their texts up in the panel's own translation context, the same one that
// QT_TRANSLATE_NOOP names at the places of use.
constexpr statics::Translation text{"window::TaskPanel"};

QString failedText(const QString &reason)
{
    return text(QT_TRANSLATE_NOOP("window::TaskPanel", "Das Ergebnis konnte nicht gespeichert werden: %1")).arg(reason);
}

} // namespace

void saveResultWithDialog(QWidget *parent, const output::TaskResult &result)
{
    // A result is a lesson file: it lies with the lessons.
    const SavedFileKind kind{.dialogName = "saveResultDialog",
                             .title = text(QT_TRANSLATE_NOOP("window::TaskPanel", "Ergebnis speichern")),
                             .filter = lessonFilter(),
                             .proposedName = text(QT_TRANSLATE_NOOP("window::TaskPanel", "Übung-%1.woelbkraft")).arg(result.code),
                             .defaultSuffix = QString::fromLatin1(output::lessonSuffix),
                             .folder = Preferences::Folder::Worksheets,
                             .firstFolder = QStandardPaths::DocumentsLocation,
                             .failedText = &failedText};
    if (output::downloadOffer()) {
        offerDownload(parent, kind, kind.proposedName, [&](QIODevice &out) { return output::writeResultTo(result, out); });
        return;
    }
    QFileDialog *dialog = newSaveDialog(parent, kind);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Both lambdas hold their own copy of the result, so writing does not depend on the caller's
    // object still existing when a file name is chosen.
    openSaveDialog(dialog, kind, SaveDialogModality::Program, [result] {
        return [result](const QString &fileName) { return output::writeResultFile(result, fileName); };
    });
}

// The text is reduced step by step to a plain C number: " 146,3 kN" is trimmed, loses its unit,
// becomes 146.3 and is then converted. The function does not know which item the text belongs to,
// so it drops either unit.
std::optional<double> typedNumber(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QRegularExpression(QStringLiteral("\\s*(kN|m)$")));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional(value) : std::nullopt;
}

TaskPanel::TaskPanel(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool)
{
    setObjectName(QStringLiteral("taskPanel"));
    // The panel is a window of its own, and without this attribute it would not take over the main
    // window's font.
    setAttribute(Qt::WA_WindowPropagation);

    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("taskTitle"));
    m_title->setWordWrap(true);
    layout->addWidget(m_title);

    auto *grid = new QGridLayout;
    for (int row = 0; row < statics::taskItemCount; ++row) {
        const auto item = static_cast<TaskItem>(row);
        m_names[row] = new QLabel(this);
        grid->addWidget(m_names[row], row, 0);
        // The construction is judged from the drawing, so its entry in m_fields stays null. Loops
        // over m_fields have to test for that.
        if (item != TaskItem::Construction) {
            m_fields[row] = new QLineEdit(this);
            m_fields[row]->setObjectName(QString::fromLatin1(fieldName(item)));
            m_fields[row]->setMaxLength(12);
            m_names[row]->setBuddy(m_fields[row]);
            grid->addWidget(m_fields[row], row, 1);
            grid->addWidget(new QLabel(statics::unitSymbol(unitOf(item)), this), row, 2);
        }
        m_verdicts[row] = new QLabel(this);
        m_verdicts[row]->setObjectName(QString::fromLatin1(fieldName(item)) + QStringLiteral("Check"));
        m_verdicts[row]->setTextFormat(Qt::PlainText);
        grid->addWidget(m_verdicts[row], row, 3);
    }
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    m_hints = new QLabel(this);
    m_hints->setObjectName(QStringLiteral("taskHints"));
    m_hints->setWordWrap(true);
    // A hint can quote what was typed into a field; as plain text, typed markup appears as its
    // characters.
    m_hints->setTextFormat(Qt::PlainText);
    m_hints->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the hints at a width that keeps the panel narrow beside the main window.
    m_hints->setFixedWidth(m_hints->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 52);
    layout->addWidget(m_hints);

    m_tolerance = new QLabel(this);
    m_tolerance->setObjectName(QStringLiteral("taskTolerance"));
    layout->addWidget(m_tolerance);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("taskSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);

    auto *buttons = new QHBoxLayout;
    m_ruler = new QPushButton(this);
    m_ruler->setObjectName(QStringLiteral("rulerButton"));
    m_ruler->setCheckable(true);
    m_ruler->setAutoDefault(false);
    // toggled also fires when setChecked changes the state, so listeners hear of it when startTask
    // or showHandedIn switches the ruler off.
    connect(m_ruler, &QPushButton::toggled, this, &TaskPanel::rulerToggled);
    buttons->addWidget(m_ruler);
    buttons->addStretch();
    m_checkButton = new QPushButton(this);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    m_checkButton->setAutoDefault(false);
    connect(m_checkButton, &QPushButton::clicked, this, &TaskPanel::checkRequested);
    buttons->addWidget(m_checkButton);
    m_handIn = new QPushButton(this);
    m_handIn->setObjectName(QStringLiteral("handInButton"));
    m_handIn->setAutoDefault(false);
    // One signal serves both captions of this button; handedIn() tells the receiver which of the
    // two was meant.
    connect(m_handIn, &QPushButton::clicked, this, &TaskPanel::handInRequested);
    buttons->addWidget(m_handIn);
    layout->addLayout(buttons);
    showTexts();
}

// Undoes what showHandedIn locked and drops the old check before showTexts runs, so no verdict of
// the previous task remains. m_checked and m_checkedAnswers may keep old contents, since they are
// read only while there is a check.
void TaskPanel::startTask(const statics::Task &task, const statics::TaskValues &values)
{
    m_task = task;
    m_values = values;
    m_check.reset();
    m_handedIn = false;
    m_seconds = 0;
    for (QLineEdit *field : m_fields)
        if (field) {
            field->clear();
            field->setReadOnly(false);
        }
    m_checkButton->setEnabled(true);
    m_ruler->setChecked(false);
    m_ruler->setEnabled(true);
    showTexts();
}

// An empty field and one without a readable number both give an empty optional; showTexts tells
// the two apart by looking at the field's text again.
statics::TaskAnswers TaskPanel::answers() const
{
    statics::TaskAnswers answers;
    answers.thrust = typedNumber(m_fields[index(TaskItem::Thrust)]->text());
    answers.rise = typedNumber(m_fields[index(TaskItem::Rise)]->text());
    answers.pieceForce = typedNumber(m_fields[index(TaskItem::PieceForce)]->text());
    answers.height = typedNumber(m_fields[index(TaskItem::Height)]->text());
    return answers;
}

void TaskPanel::check(const statics::Lesson &construction)
{
    if (!m_task)
        return;
    // The inputs are stored, not just the outcome, so that changeEvent can repeat this very check
    // even if the fields or the drawing have changed since.
    m_checked = construction;
    m_checkedAnswers = answers();
    m_check = statics::checkTask(*m_task, m_checked, m_checkedAnswers);
    showTexts();
}

// Takes the answers as arguments and leaves the fields' text alone. m_handedIn must be set before
// showTexts, which chooses the summary and the button's caption by it; it also lets closeEvent
// close the panel.
void TaskPanel::showHandedIn(const statics::Lesson &construction, const statics::TaskAnswers &answers, qint64 secondsTaken)
{
    m_checked = construction;
    m_checkedAnswers = answers;
    m_check = statics::checkTask(*m_task, m_checked, m_checkedAnswers);
    m_handedIn = true;
    m_seconds = secondsTaken;
    for (QLineEdit *field : m_fields)
        if (field)
            field->setReadOnly(true);
    m_checkButton->setEnabled(false);
    // The disabled button can no longer be used to switch the ruler off, so that happens here.
    m_ruler->setChecked(false);
    m_ruler->setEnabled(false);
    showTexts();
}

QString TaskPanel::summary() const
{
    return m_summary->text();
}

namespace {

QString verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return TaskPanel::tr("richtig");
    case Verdict::Wrong:
        return TaskPanel::tr("falsch");
    case Verdict::Missing:
        return TaskPanel::tr("fehlt");
    }
    return {};
}

} // namespace

// Derives its texts from the members alone, so it can run again after any change of state or
// language.
void TaskPanel::showTexts()
{
    setWindowTitle(m_task ? tr("Übung %1").arg(m_task->code) : tr("Übung"));
    m_ruler->setText(tr("&Lineal"));
    m_ruler->setToolTip(tr("Lineal an: auf der Zeichnung von einem Punkt zum anderen ziehen oder zwei Punkte antippen. "
                           "Es misst in Millimetern der Zeichnung; mit den Maßstäben rechnest du selbst um."));
    m_checkButton->setText(tr("&Prüfen"));
    m_handIn->setText(m_handedIn ? tr("Ergebnis &speichern …") : tr("&Abgeben"));
    // The constructor calls this before there is a task; then only the window title and the
    // buttons have texts.
    if (!m_task)
        return;
    const int count = m_task->loadsAndPole.count;
    m_title->setText(tr("Übung %1: %2 Lasten. Konstruiere den Bogen und lies die Werte aus der Zeichnung ab.")
                         .arg(m_task->code)
                         .arg(count));
    m_tolerance->setText(statics::toleranceText(m_values));
    QStringList hints;
    for (int row = 0; row < statics::taskItemCount; ++row) {
        const auto item = static_cast<TaskItem>(row);
        // A field that holds no number is said to be one, in place of the check's "missing".
        const bool noNumber = m_check && m_fields[row] && !m_fields[row]->text().trimmed().isEmpty()
                              && !typedNumber(m_fields[row]->text());
        // Both values go into one arg call, which fills the markers in a single pass: a typed "%1"
        // is quoted as it is and not replaced.
        if (noNumber)
            hints.append(tr("%1: „%2“ ist keine Zahl.").arg(statics::itemName(*m_task, item), m_fields[row]->text().trimmed()));
        else if (m_check && (*m_check)[item].verdict != Verdict::Right && !(*m_check)[item].hint.isEmpty())
            hints.append(QStringLiteral("%1: %2").arg(statics::itemName(*m_task, item), (*m_check)[item].hint));
        QString name = statics::itemName(*m_task, item);
        if (item != TaskItem::Construction)
            name = QStringLiteral("%1 =").arg(name);
        m_names[row]->setText(name);
        // noNumber implies a check, so this column stays empty until the first one.
        m_verdicts[row]->setText(noNumber ? tr("keine Zahl") : m_check ? verdictText((*m_check)[item].verdict) : QString());
        // Right in green, wrong in red: the words say it too.
        QPalette palette = m_verdicts[row]->palette();
        // Every verdict but Right is red, "fehlt" included. Without a check the colour is set back
        // explicitly, because the label's palette still carries the one from the last check.
        palette.setColor(QPalette::WindowText, !m_check                                   ? QApplication::palette().color(QPalette::WindowText)
                                               : (*m_check)[item].verdict == Verdict::Right ? QColor(0, 120, 0)
                                                                                            : QColor(170, 0, 0));
        m_verdicts[row]->setPalette(palette);
    }
    m_hints->setText(hints.join(QLatin1Char('\n')));
    if (!m_handedIn) {
        m_summary->setText(m_check ? tr("%1 von %2 richtig.").arg(m_check->score()).arg(statics::taskItemCount) : QString());
    } else {
        // m_check is read untested here: showHandedIn sets it together with m_handedIn, and
        // startTask resets both.
        QStringList right;
        for (int row = 0; row < statics::taskItemCount; ++row)
            if ((*m_check)[static_cast<TaskItem>(row)].verdict == Verdict::Right)
                right.append(statics::itemName(*m_task, static_cast<TaskItem>(row)));
        const QString rightText = right.isEmpty() ? tr("nichts") : QLocale().createSeparatedList(right);
        // With three items right after 245 seconds this reads "Abgegeben: 3 von 5 richtig (…),
        // Zeit 4:05 min."
        m_summary->setText(tr("Abgegeben: %1 von %2 richtig (%3), Zeit %4 min.")
                               .arg(m_check->score())
                               .arg(statics::taskItemCount)
                               .arg(rightText, timeText(m_seconds)));
    }
    // The hints take more lines or fewer: the panel keeps to its content and to the screen.
    if (isVisible())
        placeBesideMainWindow();
}

// The check carries its hints as finished text, so translating them means checking again, and
// before showTexts copies them. The stored inputs are used, so answers typed since are not judged
// by a mere change of language.
void TaskPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The hints in the new language.
        if (m_check && m_task)
            m_check = statics::checkTask(*m_task, m_checked, m_checkedAnswers);
        showTexts();
    }
    QWidget::changeEvent(event);
}

// While the panel is hidden, showTexts does not place it; this makes up for that.
void TaskPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeBesideMainWindow();
}

// Ignoring the event keeps the panel on the screen, also when the program calls close(). hide()
// sends no close event and is not held back.
void TaskPanel::closeEvent(QCloseEvent *event)
{
    if (m_task && !m_handedIn) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TaskPanel::placeBesideMainWindow()
{
    QWidget *mainWindow = parentWidget();
    if (!mainWindow)
        return;
    // The size comes first, since the number of hint lines changes the height and all that follows
    // reckons with it.
    adjustSize();
    QRect frame = mainWindow->frameGeometry();
    const QScreen *screen = mainWindow->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(frame.topLeft(), QSize(4096, 4096));
    const QSize size = frameGeometry().size();
    // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919, a frame
    // ending at 1299 and a panel 400 wide need 1300 + 8 + 400 = 1708 of 1920 pixels, so the right
    // side fits.
    const bool rightFits = frame.right() + 1 + kGap + size.width() <= room.right() + 1;
    const bool leftFits = frame.left() - kGap - size.width() >= room.left();
    // Where neither side has room but the screen holds both, the main window makes
    // room: the panel never covers the drawing or its force buttons then.
    const bool movable = !(mainWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (!rightFits && !leftFits && movable && frame.width() + kGap + size.width() <= room.width()) {
        // Moves the main window left just far enough. With the screen from 0 to 1919, a frame from
        // 300 to 1599 and a panel 400 wide, the shift is 1920 - 8 - 400 - 1599 - 1 = -88; the
        // frame then ends at 1511 and the panel takes 1520 to 1919.
        mainWindow->move(mainWindow->pos() + QPoint(room.right() + 1 - kGap - size.width() - frame.right() - 1, 0));
        // The frame is read again and the right side tested anew below, because rightFits belongs
        // to the old position.
        frame = mainWindow->frameGeometry();
    }
    QPoint at(frame.right() + 1 + kGap, frame.top());
    if (at.x() + size.width() > room.right() + 1) {
        at.setX(frame.left() - kGap - size.width());
        // No room beside it: at the screen's right edge, as low as it goes.
        if (at.x() < room.left())
            at = QPoint(room.right() + 1 - size.width(), room.bottom() + 1 - size.height());
    }
    // std::clamp needs its lower bound not above its upper one. The inner max sees to that for a
    // panel taller than the screen, which then starts at the top. On a screen 1080 high from 0, a
    // panel 300 high starts at 780 at the lowest.
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    move(at);
}

} // namespace window
