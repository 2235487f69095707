#!/usr/bin/env bash
# The layer check against planted includes: each way up or across is named with its file and
# line, and what only looks like an include (a comment, a string) is not.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q .
mkdir -p cmake scripts
cp "$here/cmake/layers.txt" cmake/
cp "$here/scripts/check-layers.sh" scripts/

plant() {
  mkdir -p "$(dirname "$1")"
  printf '%s\n' "$2" >"$1"
}
plant foundation/Down.cpp '#include "foundation/Down.h"
#include "platform/ui/UIView.h"
#include <vector>
#include <nlohmann/json.hpp>'
plant foundation/Quoted.cpp '#include "screens/EmergencyTexts.h"'
plant foundation/Angled.cpp '#include <screens/EmergencyTexts.h>'
plant foundation/Relative.cpp '#include "../screens/EmergencyTexts.h"'
plant foundation/Here.cpp '#include "./Down.h"'
plant foundation/Macro.cpp '#define UP "screens/EmergencyTexts.h"
#include UP'
plant foundation/Unknown.cpp '#include "util/Helper.h"'
plant util/Helper.h '#include "screens/EmergencyTexts.h"'
plant foundation/Other.hpp '#include "callroad/CallRoad.h"'
plant foundation/Commented.cpp '// #include "screens/EmergencyTexts.h"
/* #include "screens/EmergencyTexts.h"
#include "screens/EmergencyTexts.h"
*/ int x = 1'"'"'000;
const char* text = R"(
#include "screens/EmergencyTexts.h"
)";
const char* quote = "/*";
#include "core/Async.h"'
plant platform/ui/Face.cpp '#include "platform/sim/Phone.h"'
plant platform/sim/Sim.cpp '#include "platform/ui/UIView.h"'
plant screens/info/Back.cpp '#include "screens/mapscreen/MainViewController.h"'
plant screens/mapscreen/Across.cpp '#include "screens/callarea/CellPosition.h"'
plant screens/mapscreen/Down.cpp '#include "screens/info/InfoTexts.h"
#include "screens/MakeOutlet.h"'
plant screens/Shared.cpp '#include "screens/info/InfoTexts.h"'
plant tests/AnyTest.cpp '#include "app/ScenarioRunner.h"
#include "platform/sim/Phone.h"'
git add -A

expected='foundation/Angled.cpp:1: foundation may not include screens/EmergencyTexts.h (screens is not below it)
foundation/Here.cpp:1: includes ./Down.h by a relative path: write it from the repository root
foundation/Macro.cpp:2: includes through a macro, which no check can follow: write the path
foundation/Other.hpp:1: foundation may not include callroad/CallRoad.h (callroad is not below it)
foundation/Quoted.cpp:1: foundation may not include screens/EmergencyTexts.h (screens is not below it)
foundation/Relative.cpp:1: includes ../screens/EmergencyTexts.h by a relative path: write it from the repository root
foundation/Unknown.cpp:1: includes util/Helper.h, which is in no layer
platform/ui/Face.cpp:1: platform may not include platform/sim/Phone.h (platform/sim is not below it)
screens/Shared.cpp:1: screens may not include screens/info/InfoTexts.h (screens/info is not below it)
screens/info/Back.cpp:1: screens/info may not include screens/mapscreen/MainViewController.h (screens/mapscreen is not below it)
screens/mapscreen/Across.cpp:1: screens/mapscreen may not include screens/callarea/CellPosition.h (screens/callarea is not below it)
util/Helper.h:1: is in no layer (cmake/layers.txt)'

status=0
actual=$(scripts/check-layers.sh | sort) || status=$?
if [ "$status" -eq 0 ]; then
  echo "the check passed a tree with planted includes"
  exit 1
fi
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "every planted include named"
