#pragma once

// In the browser: the status bar's text and the title of the dialog in front are
// written into the page as well, into live regions of web/index.html that a
// screen reader reads out (the program itself is one canvas to it). The browser
// test reads them there.

class QStatusBar;

namespace app {

void mirrorIntoPage(QStatusBar &statusBar);

} // namespace app
