#pragma once

// The program's one error box: a modal message box with the program's name as
// title, a critical icon and an OK button, named "errorBox".

class QString;
class QWidget;

namespace window {

// Opens the box with `text` and returns at once; the box goes when it is closed.
void showErrorBox(QWidget *parent, const QString &text);

} // namespace window
