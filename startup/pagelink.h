#pragma once

// The page around the program, in the browser build: what the learner saves is
// offered as a download (output/download.h), and the status bar's text and the title
// of the dialog in front are written into live regions of web/index.html that a
// screen reader reads out (the program itself is one canvas to it); the browser
// test reads them there too. When "Ende" takes effect, the page shows that the
// program has ended. On the desktop there is no page: nothing happens.

class MainWindow;

namespace startup {

void linkToPage(MainWindow &window);

} // namespace startup
