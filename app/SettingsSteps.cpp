/*
 * Registers the defaults and extra-service steps with the step table when constructed, binding
 * their handlers to this object. The handlers capture this, so the object must outlive every call
 * the table's user makes to them. Malformed arguments end in the step's usage error.
 */
#include "app/SettingsSteps.h"

#include "app/InterfaceDescription.h"
#include "app/ScenarioOutput.h"
#include "app/StepTable.h"
#include "platform/sim/Phone.h"

namespace zelvor {

SettingsSteps::SettingsSteps(StepTable& steps, platform::Phone& phone, ScenarioOutput& output)
    : steps_(steps), phone_(phone), output_(output), defaults_(phone) {
  using Arguments = StepTable::Arguments;
  steps_.Add("defaults", "[set KEY VALUE]",
             "prints the user defaults the app reads, or sets one as the system settings would; "
             "a value with spaces goes in quotes",
             [this](const Arguments& a) {
               if (a.empty()) {
                 PrintDefaults();
               } else if (a.size() >= 3 && a[0] == "set") {
                 // The value is taken from the raw line, so its inner spacing survives: after
                 // defaults set Key a  b it is a  b with both blanks. The key comes from splitting
                 // the text after set.
                 defaults_.Set(ScenarioParser::Split(steps_.RawArguments(1)).front(),
                               steps_.RawArguments(2));
               } else {
                 // Arguments are present here, so expecting none throws the usage error.
                 steps_.ExpectArguments(a, 0, "defaults");
               }
             });
  steps_.Add("extra-service", "on|off",
             "the test switch for the extra-service mode, which the app has no setting for; "
             "from the next launch or restart",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "extra-service");
               if (a[0] != "on" && a[0] != "off") {
                 throw steps_.UsageError("extra-service");
               }
               InterfaceDescription::SetExtraServiceMode(a[0] == "on");
               // The delay is mentioned only while the app runs.
               output_.Print("extra-service mode: " + a[0] +
                             (phone_.IsAppRunning() ? " from the next launch or restart" : ""));
             });
}

void SettingsSteps::PrintDefaults() {
  const auto lines = defaults_.Lines();
  output_.Print("defaults (the keys the app reads; defaults set KEY VALUE sets one):");
  for (const auto& line : lines) {
    output_.Print("  " + line);
  }
}

} // namespace zelvor
