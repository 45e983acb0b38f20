#pragma once

// A source file's texts in the learner's language. A file names its translation
// context once, where it would otherwise write a wrapper of its own:
//
//     constexpr statics::Translation text{"PictureExport"};
//
// and shows a text as text(QT_TRANSLATE_NOOP("PictureExport", "…")): the macro,
// with the same context, is where lupdate finds the text; the call looks it up in
// the language installed, and a text without a translation stays German.

#include <QCoreApplication>
#include <QString>

namespace statics {

class Translation {
public:
    explicit constexpr Translation(const char *context) : m_context(context) {}

    QString operator()(const char *source) const { return QCoreApplication::translate(m_context, source); }

private:
    const char *m_context;
};

} // namespace statics
