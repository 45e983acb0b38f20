// "Übung …": a code typed or drawn, checked as it is typed.

#include "window/taskdialog.h"

#include "statics/task.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace window {

// Asks for a task code in one field and keeps OK in step with it. Any change of the text, typed or
// drawn, reaches showProblem, which lets statics::normalisedTaskCode judge it; code() reads the
// field through the same function, so what OK admits and what the caller gets agree. showProblem
// uses the message label and the buttons, so the first direct call comes last.
TaskDialog::TaskDialog(const QString &code, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("taskDialog"));
    setWindowTitle(tr("Übung"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Gib den Code deiner Übung ein (1 bis 12 Buchstaben und Ziffern)\n"
                                "oder lass mit „Neue Übung“ einen ziehen."),
                             this);
    layout->addWidget(intro);

    auto *form = new QFormLayout;
    m_code = new QLineEdit(code, this);
    m_code->setObjectName(QStringLiteral("taskCodeEdit"));
    m_code->setMaxLength(statics::limits::maxTaskCodeLength);
    // Only what a code may hold goes into the field; small letters become capitals.
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,12}")), m_code));
    // textEdited reports only the user's edits, so the setText here does not call this handler
    // again, though it does emit textChanged. setText also puts the cursor at the end, hence the
    // restoring: b typed between A and C gives AbC with the cursor at 2, then ABC with the cursor
    // back at 2.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = m_code->cursorPosition();
            m_code->setText(upper);
            m_code->setCursorPosition(cursor);
        }
    });
    connect(m_code, &QLineEdit::textChanged, this, &TaskDialog::showProblem);
    auto *codeLabel = new QLabel(tr("&Code:"), this);
    codeLabel->setBuddy(m_code);
    form->addRow(codeLabel, m_code);
    layout->addLayout(form);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("taskCodeProblem"));
    m_problem->setWordWrap(true);
    layout->addWidget(m_problem);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_draw = m_buttons->addButton(tr("&Neue Übung"), QDialogButtonBox::ActionRole);
    m_draw->setObjectName(QStringLiteral("newTaskButton"));
    m_draw->setAutoDefault(false);
    // setText emits textChanged, so a drawn code is judged like a typed one. The button's
    // ActionRole neither accepts nor rejects, so the dialog stays open.
    connect(m_draw, &QPushButton::clicked, this, [this] { m_code->setText(statics::randomTaskCode()); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
    // The starting code went into the field before textChanged was connected, so it is judged
    // here.
    showProblem();
}

QString TaskDialog::code() const
{
    return statics::normalisedTaskCode(m_code->text()).code;
}

void TaskDialog::showProblem()
{
    const statics::TaskCode code = statics::normalisedTaskCode(m_code->text());
    // An empty field is no mistake yet.
    m_problem->setText(m_code->text().isEmpty() ? QString() : code.problem);
    // Follows the code and not the message: a field that shows no problem does not enable OK by
    // that alone.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(code.valid());
}

} // namespace window
