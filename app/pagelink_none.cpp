#include "app/pagelink.h"

namespace app {

void linkToPage(MainWindow &)
{
}

} // namespace app
