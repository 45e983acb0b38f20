#pragma once

// Keyboard access to the menu bar: F10, or Alt pressed and released alone, opens
// it (F10 the first menu, Alt highlights the first entry); the arrow keys walk
// it, Return chooses, Escape leaves. Every caption carries a mnemonic (&), unique
// among the entries of its menu in each language; the mnemonics are underlined
// only while Alt is held, so that the menus look the same as without them when
// no key is pressed.

#include <QProxyStyle>

class QMainWindow;

namespace window {

// The menu bar's and its menus' style: the application's, with the mnemonics
// underlined only while Alt is held and Alt alone leading into the menu bar.
class KeyboardCueStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit KeyboardCueStyle(QObject *parent);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    bool altHeld() const { return m_altHeld; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAltHeld(bool held);

    bool m_altHeld = false;
};

// Gives `window`'s menu bar and all its menus (they must exist) the keyboard
// access described above.
void enableMenuKeyboard(QMainWindow &window);

} // namespace window
