#include "ConsoleText.h"

namespace kviz {

void useUtf8Console() {}

} // namespace kviz
