#pragma once

#include "files/TempFolder.h"

namespace zelvor::test {

using files::TempFolder;

} // namespace zelvor::test
