#pragma once

// Saving where the program has no files of its own (in the browser): what
// "Bild speichern …" and the worksheets would write to a file is handed over
// whole, with the name to propose, and the browser saves it as a download. Unset
// (the desktop), a file dialog asks for a name and the file is written there.

#include <QByteArray>
#include <QString>

#include <functional>

namespace output {

using DownloadOffer = std::function<void(const QByteArray &content, const QString &fileName)>;

// Set once at start by the build that runs in a browser; an empty offer unsets it.
void setDownloadOffer(DownloadOffer offer);

// Empty unless set.
const DownloadOffer &downloadOffer();

} // namespace output
