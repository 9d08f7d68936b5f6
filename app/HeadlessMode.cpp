#include "app/AppOptions.h"

namespace app {

int RunHeadless(const AppOptions&) { return 0; }

}  // namespace app
