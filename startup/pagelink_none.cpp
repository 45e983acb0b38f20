#include "startup/pagelink.h"

namespace startup {

void linkToPage(MainWindow &)
{
}

} // namespace startup
