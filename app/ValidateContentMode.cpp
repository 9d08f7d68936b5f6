#include <iostream>

#include "app/AppOptions.h"

namespace app {

int RunValidateContent(const AppOptions&) {
    std::cerr << "topdown: content validation is not built yet\n";
    return 2;
}

}  // namespace app
