// What a person waits for with a large address book, on phones of 0, 5,000 and 20,000 people (5
// of whom carry the dialled number) paired in every repetition (bench/PairedRuns.h): the launch
// of the phone and the app, the first tap on the map screen's call button after the launch
// (through the contact notice to the dial), the later taps, and the end of each call. A second
// phone of 5,000 people runs beside them as a control. Also the app's own work in a tap over a
// copy of the book taken beforehand, the read of a large book against the plain parse, one save
// of the book, and the writes that a tap and the end of a call cause.
#include "app/InterfaceDescription.h"
#include "bench/PairedRuns.h"
#include "callroad/CallRoad.h"
#include "callroad/ContactHelper.h"
#include "files/TempFolder.h"
#include "foundation/Application.h"
#include "foundation/DefaultsKeys.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/JsonText.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/contacts/ABAddressBook.h"
#include "platform/sim/Phone.h"
#include "screens/mapscreen/MapScreenTexts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace bench {

constexpr int LargeBook = 5'000;
constexpr int LargerBook = 20'000;
constexpr int LargestBook = 40'000;
constexpr int Carriers = 5;
constexpr const char* DialledNumber = "113";
// Goals; a ratio is judged at one decimal.
constexpr int GoalDecimals = 1;
constexpr double OwnWorkGoalMs = 1.0;
constexpr double FirstTapGoal = 2.0;
constexpr double CallEndGoal = 1.0;
constexpr double ParseGoal = 2.0;
constexpr double SaveGoalMs = 10.0;
constexpr int BookWritesPerTapGoal = 2;
constexpr int BookWritesPerCallEndGoal = 1;
constexpr double LargerBookGoal = 4.5;

platform::ABPerson Person(int i, bool carrier) {
  platform::ABPerson person;
  person.SetValue(platform::ABPropertyID::FirstName, "Person" + std::to_string(i));
  person.SetValue(platform::ABPropertyID::LastName, "Family" + std::to_string(i % 97));
  person.SetValue(platform::ABPropertyID::Organization, "Company " + std::to_string(i % 31));
  person.SetMultiValue(
      platform::ABMultiPropertyID::Phone,
      {{platform::ABPhoneMobileLabel, carrier ? DialledNumber : fmt::format("+47 9{:07}", i)},
       {platform::ABPhoneMainLabel, fmt::format("22 {:06}", i)}});
  person.SetMultiValue(platform::ABMultiPropertyID::Email,
                       {{"work", fmt::format("person{}@example.org", i)}});
  return person;
}

// The simulated book's file with that many people, made once per size.
const std::string& BookText(int people) {
  static std::map<int, std::string> made;
  auto& text = made[people];
  if (text.empty()) {
    nlohmann::json book = {{"status", platform::kABAuthorizationStatusAuthorized},
                           {"nextId", people + 1},
                           {"people", nlohmann::json::array()}};
    for (int i = 0; i < people; ++i) {
      auto person = Person(i, people > 0 && i % (people / Carriers) == 0);
      person.SetRecordID(i + 1);
      book["people"].push_back(person.ToJson());
    }
    text = book.dump();
  }
  return text;
}

// The app on a simulated phone, on its map screen with a fix and address-book access. The book
// is written to the data folder before the phone starts. `launch` gets the processor seconds of
// the phone's start and the app's launch, to the moment nothing is left to do.
std::unique_ptr<platform::Phone> StartPhone(const std::filesystem::path& folder, int people,
                                            double& launch) {
  std::ofstream(folder / platform::SimulatedContacts::FileName) << BookText(people);
  platform::PhoneOptions options;
  options.DataFolder = folder;
  options.ResourcesFolder = ZELVOR_RESOURCES_DIR;
  std::unique_ptr<platform::Phone> phone;
  launch = Timed([&] { phone = std::make_unique<platform::Phone>(options); });
  zelvor::InterfaceDescription::Register();
  phone->SetAppEntry(&zelvor::Application::Main);
  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  defaults->SetBool(true, zelvor::DefaultsKeys::InfoAlertShownKey);
  defaults->Synchronize();
  phone->Location().Answer(true);
  launch += Timed([&] {
    phone->Launch();
    phone->RunUntilIdle();
  });
  phone->DeliverFix(59.91273, 10.74609, 12.0);
  return phone;
}

// A phone with its data folder, both removed at the end: the phone first.
struct PhoneOwner {
  explicit PhoneOwner(int people) : Phone(StartPhone(Folder.Path(), people, Launch)) {}
  zelvor::files::TempFolder Folder{"bench"};
  double Launch = 0;
  std::unique_ptr<platform::Phone> Phone;
};

// The files written while a counter is alive: each write is one file flushed to disk and one
// folder synced, so two fsyncs.
struct WriteCount {
  int writes = 0;
  int bookWrites = 0;
  std::uintmax_t bytes = 0;
};
struct CountWrites {
  explicit CountWrites(WriteCount& count) {
    platform::AtomicFile::SetWriteHook(
        [&count](const std::filesystem::path& path, platform::AtomicFile::WritePhase phase) {
          if (phase == platform::AtomicFile::WritePhase::After) {
            ++count.writes;
            count.bookWrites += path.filename() == platform::SimulatedContacts::FileName ? 1 : 0;
            std::error_code error;
            const auto size = std::filesystem::file_size(path, error);
            count.bytes += error ? 0 : size;
          }
          return true;
        });
  }
  ~CountWrites() { platform::AtomicFile::SetWriteHook(nullptr); }
};

struct CallTimes {
  double tap = 0;
  double end = 0;
};

// The tap to the dial, then the end of the call that puts the book back, each timed.
CallTimes TapToDial(platform::Phone& phone, WriteCount* tap = nullptr, WriteCount* end = nullptr) {
  CallTimes seconds;
  {
    WriteCount ignored;
    CountWrites counting(tap != nullptr ? *tap : ignored);
    seconds.tap = Timed([&] {
      phone.Tap("btn113Call");
      phone.TapAlertButton(0);
    });
  }
  {
    WriteCount ignored;
    CountWrites counting(end != nullptr ? *end : ignored);
    seconds.end = Timed([&] { phone.CallEvent("disconnected"); });
  }
  phone.Journal().Clear();
  return seconds;
}

bool BookWhole(platform::Phone& phone, int people) {
  return phone.Contacts().People().size() == static_cast<std::size_t>(people);
}

std::string Ms(const Spread& s) {
  return fmt::format("{:.3f} ms ({:.3f}-{:.3f})", s.Median * 1e3, s.Low * 1e3, s.High * 1e3);
}

} // namespace bench

int main() {
  using namespace bench;
  Summary summary;
  bool whole = true;

  // Launches and taps at 0, 5,000 and 20,000 people, and 5,000 again as the control, paired:
  // only one phone can exist at a time, so each repetition launches the four in a shuffled order
  // and taps on each. The first tap after each launch is kept apart from the later ones.
  {
    const std::vector<int> sizes{0, LargeBook, LargerBook, LargeBook};
    constexpr std::size_t Empty = 0;
    constexpr std::size_t Large = 1;
    constexpr std::size_t Larger = 2;
    constexpr std::size_t Control = 3;
    std::vector<int> units(sizes.size(), 0);
    std::vector<std::vector<double>> launches(sizes.size());
    std::vector<std::vector<double>> firsts(sizes.size());
    std::vector<std::vector<double>> taps(sizes.size());
    std::vector<std::vector<double>> ends(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::mt19937 shuffle(20261217);
    for (int rep = 0; rep < Repetitions; ++rep) {
      std::shuffle(order.begin(), order.end(), shuffle);
      for (std::size_t i : order) {
        PhoneOwner owner(sizes[i]);
        launches[i].push_back(owner.Launch);
        firsts[i].push_back(TapToDial(*owner.Phone).tap);
        if (units[i] == 0) {
          const double once = std::max(TapToDial(*owner.Phone).tap, 1e-7);
          units[i] = std::max(1, static_cast<int>(std::ceil(MinRepetitionSeconds / once)));
        }
        CallTimes total;
        for (int u = 0; u < units[i]; ++u) {
          const CallTimes call = TapToDial(*owner.Phone);
          total.tap += call.tap;
          total.end += call.end;
        }
        taps[i].push_back(total.tap / units[i]);
        ends[i].push_back(total.end / units[i]);
        whole = whole && BookWhole(*owner.Phone, sizes[i]);
      }
    }
    fmt::print("processor time, median (quartiles) of {} paired repetitions, ms:\n", Repetitions);
    fmt::print("  {:>14}  {:>26}  {:>26}  {:>26}  {:>26}\n", "people", "launch",
               "first tap after it", "later tap", "end of a call");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      fmt::print("  {:>14}  {:>26}  {:>26}  {:>26}  {:>26}\n",
                 fmt::format("{}{}", sizes[i], i == Control ? " again" : ""),
                 Ms(SpreadOf(launches[i])), Ms(SpreadOf(firsts[i])), Ms(SpreadOf(taps[i])),
                 Ms(SpreadOf(ends[i])));
    }
    std::vector<double> perPerson;
    for (std::size_t rep = 0; rep < taps[Empty].size(); ++rep) {
      perPerson.push_back((taps[Large][rep] - taps[Empty][rep]) / LargeBook);
    }
    const Spread cost = SpreadOf(perPerson);
    fmt::print("  a tap's cost per person at {}: {:.3f} us ({:.3f}-{:.3f})\n", LargeBook,
               cost.Median * 1e6, cost.Low * 1e6, cost.High * 1e6);

    // The first tap of each launch against the later taps' median: each launch is one sample.
    const double later = SpreadOf(taps[Large]).Median;
    const Spread first = SpreadOf(firsts[Large]);
    summary.AddRatio(
        fmt::format("first tap after a launch against a later one, {} people, {} launches",
                    LargeBook, Repetitions),
        {first.Median / later, first.Low / later, first.High / later}, FirstTapGoal, GoalDecimals);
    summary.AddRatio(fmt::format("end of a call against its tap, {} people", LargeBook),
                     SpreadOf(Ratios(ends[Large], taps[Large])), CallEndGoal, GoalDecimals);
    const auto growth = [&](const char* what, const std::vector<std::vector<double>>& times) {
      summary.AddRatio(
          fmt::format("book's cost of {}, {} against {} people", what, LargerBook, LargeBook),
          SpreadOf(GrowthRatios(times[Empty], times[Large], times[Larger])), LargerBookGoal,
          GoalDecimals);
    };
    growth("a launch", launches);
    growth("a tap", taps);
    growth("the end of a call", ends);
    summary.AddControl(
        fmt::format("control: a tap at {} people again to the first phone's", LargeBook),
        SpreadOf(Ratios(taps[Control], taps[Large])), GoalDecimals);
  }

  // The app's own work in a tap, over a copy of the book taken beforehand: every person checked
  // for the road's own temporary person and compared with the keys of the dialled number, the
  // carriers copied, and the road's record made twice (before the book's save and after it).
  // The book's copy and save, and the files' writes, are the phone's work.
  {
    PhoneOwner large(LargeBook);
    const auto people = platform::ABAddressBook::Create(nullptr)->CopyArrayOfAllPeople();
    const std::string label =
        platform::LocalizedString(zelvor::MapScreenTexts::PositionContactLabelKey);
    const zelvor::CallRoad road(large.Folder.Path() / "own-work.json", label);
    zelvor::ContactSubstitution record(large.Folder.Path() / "own-record.json");
    std::size_t found = 0;
    const auto seconds = RunPaired({[&] {
      return Timed([&] {
        const auto keys = zelvor::ContactHelper::ComparisonKeys(DialledNumber);
        record = zelvor::ContactSubstitution(record.File());
        for (const auto& person : people) {
          if (!road.IsPositionContact(*person) &&
              zelvor::ContactHelper::CarriesNumber(*person, keys)) {
            auto copy = zelvor::ContactHelper::CopyPerson(*person);
            copy->SetRecordID(person->RecordID());
            record.SavedContacts.push_back(std::move(copy));
          }
        }
        record.TemporaryNames = zelvor::CallRoad::Names{"59.91273 10.74609", label};
        record.InProgress = zelvor::ContactSubstitution::Saving{
            zelvor::ContactSubstitution::Saving::Kind::Displacing, LargeBook, 0, true,
            std::nullopt};
        benchmark::DoNotOptimize(record.ToText());
        record.TemporaryPersonId = LargeBook + 1;
        record.InProgress.reset();
        benchmark::DoNotOptimize(record.ToText());
        found = record.SavedContacts.size();
      });
    }});
    const Spread own = SpreadOf(seconds[0]);
    summary.Add(fmt::format("the app's own work in a tap at {} people", LargeBook), Ms(own),
                fmt::format("< {:.1f} ms", OwnWorkGoalMs), own.Median * 1e3 < OwnWorkGoalMs);
    if (found != static_cast<std::size_t>(Carriers)) {
      summary.Add("carriers found by the matching", std::to_string(found), std::to_string(Carriers),
                  false);
    }
  }

  // The read of the book at the launch against the plain parse of the same text.
  {
    const std::string& text = BookText(LargestBook);
    const auto seconds = RunPaired({[&] {
                                      return Timed([&] {
                                        const auto json = platform::JsonText::Parse(text);
                                        benchmark::DoNotOptimize(json.size());
                                      });
                                    },
                                    [&] {
                                      return Timed([&] {
                                        const auto json = nlohmann::json::parse(text);
                                        benchmark::DoNotOptimize(json.size());
                                      });
                                    }});
    summary.AddRatio(
        fmt::format("read of a book of {} people against the plain parse", LargestBook),
        SpreadOf(Ratios(seconds[0], seconds[1])), ParseGoal, GoalDecimals);
  }

  // One save of the book with one more person; the person goes again untimed.
  {
    PhoneOwner large(LargeBook);
    auto book = platform::ABAddressBook::Create(nullptr);
    const auto seconds = RunPaired({[&] {
      auto person = platform::ABPerson::Create();
      person->SetValue(platform::ABPropertyID::FirstName, "Extra");
      book->AddRecord(person, nullptr);
      const double save = Timed([&] { book->Save(nullptr); });
      book->RemoveRecord(person, nullptr);
      book->Save(nullptr);
      large.Phone->Journal().Clear();
      return save;
    }});
    const Spread save = SpreadOf(seconds[0]);
    summary.Add(fmt::format("one save of a book of {} people", LargeBook), Ms(save),
                fmt::format("< {:.0f} ms", SaveGoalMs), save.Median * 1e3 < SaveGoalMs);
  }

  // What one tap, after the first, and the end of its call write.
  {
    PhoneOwner large(LargeBook);
    TapToDial(*large.Phone);
    WriteCount tap;
    WriteCount end;
    TapToDial(*large.Phone, &tap, &end);
    whole = whole && BookWhole(*large.Phone, LargeBook);
    fmt::print("one tap at {} people: {} writes, {} fsyncs, {} bytes; the end of its call: {} "
               "writes, {} fsyncs, {} bytes\n",
               LargeBook, tap.writes, 2 * tap.writes, tap.bytes, end.writes, 2 * end.writes,
               end.bytes);
    summary.Add("writes of the book per tap", std::to_string(tap.bookWrites),
                fmt::format("<= {}", BookWritesPerTapGoal), tap.bookWrites <= BookWritesPerTapGoal);
    summary.Add(fmt::format("writes of the book at the end of a call, {} carriers", Carriers),
                std::to_string(end.bookWrites), fmt::format("{}", BookWritesPerCallEndGoal),
                end.bookWrites == BookWritesPerCallEndGoal);
  }

  if (!whole) {
    summary.Add("the book after the calls", "not whole", "whole", false);
  }
  summary.Print(fmt::format("The call road: processor time, median (quartiles) of {} repetitions",
                            Repetitions));
  // A book that did not come back whole makes every figure meaningless.
  return whole ? 0 : 1;
}
