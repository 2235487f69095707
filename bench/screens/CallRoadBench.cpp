// What a person waits for with a large address book, on phones of 0, 5,000 and 40,000 people (5
// of whom carry the dialled number) and a second phone of 5,000 people as the control, paired in
// every repetition (bench/PairedRuns.h): the launch of the phone and the app, the first tap on the
// map screen's call button after the launch (through the contact notice to the dial), the later
// taps, and the end of each call. Each wait is judged against the least work that can do it,
// measured beside it in the same repetition: the launch against the plain parse of the same book
// into people plus the launch of the empty phone; a tap and the end of a call against one save of
// the book. The road's own work is timed through its entry points, as the call's cost less one
// copy and one save of the book. Growth is judged over the eightfold step from 5,000 to 40,000
// people, where a part that grows faster than the book cannot hide in the noise, against the
// growth of the least work in the same repetitions. After every phone's calls its book is
// compared with the book at its launch, person by person and field by field.
#include "app/InterfaceDescription.h"
#include "bench/PairedRuns.h"
#include "bench/screens/BookComparison.h"
#include "callroad/CallRoad.h"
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
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace bench {

constexpr int LargeBook = 5'000;
constexpr int LargestBook = 40'000;
constexpr int Carriers = 5;
constexpr const char* DialledNumber = "113";
// The phones' units of work are interleaved for at least this long in every repetition.
constexpr double MinSessionSeconds = 0.060;
// Goals, by the median of the paired ratios, judged at one decimal. The multiples of the least
// work are today's figures with the control's band, and the spread between runs, as room. Over
// a dozen runs on a machine busy with other builds: a launch 1.3 to 1.6 of its least work (one
// that parses the book twice: 2.2 to 3.0); at 5,000 people a tap 2.7 to 3.2 saves, the end of a
// call 3.3 to 4.0, the road's own work 0.9 to 1.5 (a road that copies and scans the book twice:
// a tap 4.0, its own work 2.2); at 40,000 people 1.9 to 2.3, 2.0 to 2.3 and 0.5 to 1.1 (2.9, 1.7).
constexpr int GoalDecimals = 1;
constexpr double LaunchGoal = 1.9;
// At each size: a tap, the end of a call, and the road's own work in one of them, each in saves
// of the book; a large book's save is a larger share of every call.
struct SizeGoals {
  double Tap;
  double CallEnd;
  double OwnWork;
};
constexpr SizeGoals LargeBookGoals{3.6, 4.6, 1.8};
constexpr SizeGoals LargestBookGoals{2.5, 2.8, 1.4};
// From 5,000 to 40,000 people, each wait's growth against its least work's growth, paired: 1
// when the wait grows as its least work does. Alone, a wait grew 8 to 13 times over the eightfold
// step between runs of the same code, as a large book's save, parse and copy miss the processor's
// caches more or less often; against its least work that drops out, and the runs of the same
// code gave 0.9 to 1.0 for a launch, 0.7 to 0.8 for a tap and 0.7 to 0.9 for the end of a call,
// with a control band of 0.9 to 1.2. A tenth of a tap's cost at 5,000 people growing with the
// square of the book makes its figure 1.15; a launch whose check of the record ids runs over
// every earlier person makes it 3.6.
constexpr double LaunchGrowthGoal = 1.3;
constexpr double TapGrowthGoal = 1.0;
constexpr double CallEndGrowthGoal = 1.1;
constexpr double FirstTapGoal = 2.0;
constexpr double ParseGoal = 2.0;
constexpr double SaveGoalMs = 10.0;
constexpr int BookWritesPerTapGoal = 2;
constexpr int BookWritesPerCallEndGoal = 1;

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
// The folder is memory-backed where the system has one: the processor time of the file writes
// stays, a busy disk's syncs no longer stretch the run and scatter its figures.
struct PhoneOwner {
  explicit PhoneOwner(int people) : Phone(StartPhone(Folder.Path(), people, Launch)) {}
  zelvor::files::TempFolder Folder{"bench", zelvor::files::TempFolder::Place::MemoryWherePossible};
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

// The tap to the dial, then the end of the call that puts the book back, each timed.
struct CallTimes {
  double tap = 0;
  double end = 0;
};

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

// What a launch reads at the least: the book's text parsed into people, nothing else.
std::size_t PlainRead(const std::string& text) {
  const auto json = nlohmann::json::parse(text);
  std::vector<std::shared_ptr<platform::ABPerson>> people;
  people.reserve(json.at("people").size());
  for (const auto& stored : json.at("people")) {
    people.push_back(platform::ABPerson::FromJson(stored));
  }
  return people.size();
}

std::string Ms(const Spread& s) {
  return fmt::format("{:.3f} ms ({:.3f}-{:.3f})", s.Median * 1e3, s.Low * 1e3, s.High * 1e3);
}

// The figures of one phone size, one per repetition, each the mean of that repetition's units.
struct Figures {
  std::vector<double> Launch;
  std::vector<double> Plain;
  std::vector<double> First;
  std::vector<double> Tap;
  std::vector<double> End;
  std::vector<double> Save;
  std::vector<double> Copy;
  std::vector<double> Begin;
  std::vector<double> RoadEnd;
};

// The contenders of a phone's session, interleaved unit by unit in shuffled orders.
enum Contender : std::size_t { AppCall, OneSave, OneCopy, RoadCall, ContenderCount };

// One phone's launch and session: its first tap, then each contender for `units[c]` units. The
// book is compared with the book at the launch after the last call; a difference is returned.
std::optional<std::string> Session(int people, std::vector<int>& units, Figures& figures,
                                   std::mt19937& shuffle, std::size_t& displaced) {
  const std::string& text = BookText(people);
  std::size_t read = 0;
  figures.Plain.push_back(Timed([&] { read = PlainRead(text); }));
  benchmark::DoNotOptimize(read);
  PhoneOwner owner(people);
  platform::Phone& phone = *owner.Phone;
  figures.Launch.push_back(owner.Launch);
  const auto before = phone.Contacts().People();
  figures.First.push_back(TapToDial(phone).tap);

  auto book = platform::ABAddressBook::Create(nullptr);
  const std::string label =
      platform::LocalizedString(zelvor::MapScreenTexts::PositionContactLabelKey);
  zelvor::CallRoad road(owner.Folder.Path() / "bench-road.json", label);
  const zelvor::CallRoad::Names names{"59.91273 10.74609", label};
  std::array<double, ContenderCount> totals{};
  std::array<double, ContenderCount> extra{};
  const std::array<std::function<void()>, ContenderCount> run{
      [&] {
        const CallTimes call = TapToDial(phone);
        totals[AppCall] += call.tap;
        extra[AppCall] += call.end;
      },
      [&] {
        auto person = platform::ABPerson::Create();
        person->SetValue(platform::ABPropertyID::FirstName, "Extra");
        book->AddRecord(person, nullptr);
        totals[OneSave] += Timed([&] { book->Save(nullptr); });
        book->RemoveRecord(person, nullptr);
        book->Save(nullptr);
        phone.Journal().Clear();
      },
      [&] {
        totals[OneCopy] += Timed([&] { benchmark::DoNotOptimize(book->CopyArrayOfAllPeople()); });
      },
      [&] {
        totals[RoadCall] += Timed([&] { road.BeginCall(book, DialledNumber, names); });
        displaced = road.Pending().SavedContacts.size();
        extra[RoadCall] += Timed([&] { road.EndCall(book); });
        phone.Journal().Clear();
      }};
  if (units.empty()) {
    for (const auto& unit : run) {
      totals.fill(0);
      unit();
      units.push_back(
          std::max(1, static_cast<int>(std::ceil(
                          MinSessionSeconds /
                          std::max(*std::max_element(totals.begin(), totals.end()), 1e-7)))));
    }
  }
  totals.fill(0);
  extra.fill(0);
  std::array<std::size_t, ContenderCount> order{AppCall, OneSave, OneCopy, RoadCall};
  const int rounds = *std::max_element(units.begin(), units.end());
  for (int round = 0; round < rounds; ++round) {
    std::shuffle(order.begin(), order.end(), shuffle);
    for (std::size_t c : order) {
      if (round < units[c]) {
        run[c]();
      }
    }
  }
  figures.Tap.push_back(totals[AppCall] / units[AppCall]);
  figures.End.push_back(extra[AppCall] / units[AppCall]);
  figures.Save.push_back(totals[OneSave] / units[OneSave]);
  figures.Copy.push_back(totals[OneCopy] / units[OneCopy]);
  figures.Begin.push_back(totals[RoadCall] / units[RoadCall]);
  figures.RoadEnd.push_back(extra[RoadCall] / units[RoadCall]);
  return BookDifference(before, phone.Contacts().People());
}

} // namespace bench

int main() {
  using namespace bench;
  Summary summary;

  // The four phones, launched one after the other in a shuffled order in every repetition (only
  // one phone can exist at a time), each followed by its session.
  const std::vector<int> sizes{0, LargeBook, LargestBook, LargeBook};
  constexpr std::size_t Empty = 0;
  constexpr std::size_t Large = 1;
  constexpr std::size_t Largest = 2;
  constexpr std::size_t Control = 3;
  std::vector<Figures> figures(sizes.size());
  std::vector<std::vector<int>> units(sizes.size());
  std::vector<std::optional<std::string>> differences(sizes.size());
  std::vector<std::size_t> displaced(sizes.size(), 0);
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::mt19937 shuffle(20261217);
  for (int rep = 0; rep < Repetitions; ++rep) {
    std::shuffle(order.begin(), order.end(), shuffle);
    for (std::size_t i : order) {
      auto difference = Session(sizes[i], units[i], figures[i], shuffle, displaced[i]);
      if (difference && !differences[i]) {
        differences[i] = difference;
      }
    }
  }

  fmt::print("processor time, median (quartiles) of {} paired repetitions, ms:\n", Repetitions);
  const std::vector<std::pair<const char*, std::vector<double> Figures::*>> columns{
      {"launch", &Figures::Launch},     {"plain parse", &Figures::Plain},
      {"first tap", &Figures::First},   {"later tap", &Figures::Tap},
      {"end of a call", &Figures::End}, {"one save", &Figures::Save},
      {"one copy", &Figures::Copy},     {"road's begin", &Figures::Begin},
      {"road's end", &Figures::RoadEnd}};
  for (const auto& [name, column] : columns) {
    fmt::print("  {:<14}", name);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      fmt::print("  {:>28}", fmt::format("{}{}: {:.3f}", sizes[i], i == Control ? "'" : "",
                                         SpreadOf(figures[i].*column).Median * 1e3));
    }
    fmt::print("\n");
  }
  fmt::print("  ({}' is the control phone)\n", LargeBook);

  // Each judged figure's control: the same work on the control phone against the first phone
  // of its size, the band two equal phones measure apart.
  const auto band = [&](std::vector<double> Figures::*work) {
    return SpreadOf(Ratios(figures[Control].*work, figures[Large].*work));
  };
  const auto leastWork = [&](std::size_t i) {
    return Sums({figures[i].Plain, figures[Empty].Launch});
  };
  // The road's own work beyond the empty phone's (its records' writes), in saves of the book:
  // what an entry point costs beyond one copy and one save of the book, less the same on the
  // empty phone, paired in every repetition. One more pass over the book shows as a share more.
  const auto ownWork = [&](std::size_t i, std::vector<double> Figures::*entry) {
    const Figures& f = figures[i];
    const Figures& e = figures[Empty];
    return BeyondParts(Sums({f.*entry, e.Copy, e.Save}), {f.Copy, f.Save, e.*entry}, f.Save);
  };
  for (std::size_t i : {Large, Largest}) {
    const Figures& f = figures[i];
    const SizeGoals& goals = i == Large ? LargeBookGoals : LargestBookGoals;
    summary.AddRatio(
        fmt::format("launch at {} people against the plain parse and the empty phone", sizes[i]),
        SpreadOf(Ratios(f.Launch, leastWork(i))), LaunchGoal, GoalDecimals, band(&Figures::Launch));
    summary.AddRatio(fmt::format("tap at {} people against one save of the book", sizes[i]),
                     SpreadOf(Ratios(f.Tap, f.Save)), goals.Tap, GoalDecimals, band(&Figures::Tap));
    summary.AddRatio(
        fmt::format("end of a call at {} people against one save of the book", sizes[i]),
        SpreadOf(Ratios(f.End, f.Save)), goals.CallEnd, GoalDecimals, band(&Figures::End));
    summary.AddRatio(
        fmt::format("road's own work in a call's begin at {} people, in saves of the book",
                    sizes[i]),
        SpreadOf(ownWork(i, &Figures::Begin)), goals.OwnWork, GoalDecimals, band(&Figures::Begin));
    summary.AddRatio(
        fmt::format("road's own work in a call's end at {} people, in saves of the book", sizes[i]),
        SpreadOf(ownWork(i, &Figures::RoadEnd)), goals.OwnWork, GoalDecimals,
        band(&Figures::RoadEnd));
  }
  // Growth's control is the growth from the first phone of 5,000 people to the second: 1.
  const auto growth = [&](const char* what, std::vector<double> Figures::*work,
                          const std::vector<std::vector<double>>& least, const char* leastWhat,
                          double goal) {
    const auto at = [&](std::size_t large) {
      return std::vector<std::vector<double>>{figures[Empty].*work, figures[Large].*work,
                                              figures[large].*work};
    };
    const auto leastAt = [&](std::size_t large) {
      return std::vector<std::vector<double>>{least[Empty], least[Large], least[large]};
    };
    summary.AddRatio(fmt::format("growth of {}, {} against {} people, against {}", what,
                                 LargestBook, LargeBook, leastWhat),
                     SpreadOf(RelativeGrowth(at(Largest), leastAt(Largest))), goal, GoalDecimals,
                     SpreadOf(RelativeGrowth(at(Control), leastAt(Control))));
  };
  std::vector<std::vector<double>> leastLaunch;
  std::vector<std::vector<double>> saves;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    leastLaunch.push_back(leastWork(i));
    saves.push_back(figures[i].Save);
  }
  growth("a launch", &Figures::Launch, leastLaunch, "its least work's", LaunchGrowthGoal);
  growth("a tap", &Figures::Tap, saves, "a save's", TapGrowthGoal);
  growth("the end of a call", &Figures::End, saves, "a save's", CallEndGrowthGoal);
  const auto alone = [&](std::vector<double> Figures::*work) {
    return SpreadOf(
               GrowthRatios(figures[Empty].*work, figures[Large].*work, figures[Largest].*work))
        .Median;
  };
  fmt::print("growth alone from {} to {} people: launch {:.1f}x, tap {:.1f}x, end of a call "
             "{:.1f}x, plain parse {:.1f}x, save {:.1f}x\n",
             LargeBook, LargestBook, alone(&Figures::Launch), alone(&Figures::Tap),
             alone(&Figures::End), alone(&Figures::Plain), alone(&Figures::Save));

  // The first tap of each launch against the later taps on the same phone, paired: at 40,000
  // people, where a first tap that made what the launch should have made would stand out most,
  // and a lone first tap's few milliseconds at 5,000 people scatter between runs.
  summary.AddRatio(
      fmt::format("first tap after a launch against a later one, {} people", LargestBook),
      SpreadOf(Ratios(figures[Largest].First, figures[Largest].Tap)), FirstTapGoal, GoalDecimals,
      band(&Figures::First));
  for (std::size_t i : {Large, Largest}) {
    if (displaced[i] != static_cast<std::size_t>(Carriers)) {
      summary.Add(fmt::format("carriers displaced by the road at {} people", sizes[i]),
                  std::to_string(displaced[i]), std::to_string(Carriers), false);
    }
  }
  const Spread save = SpreadOf(figures[Large].Save);
  summary.Add(fmt::format("one save of a book of {} people", LargeBook), Ms(save),
              fmt::format("< {:.0f} ms", SaveGoalMs), save.Median * 1e3 < SaveGoalMs);

  // The read of the book at the launch against the plain parse of the same text, and the plain
  // parse against itself as the control.
  {
    const std::string& text = BookText(LargestBook);
    const auto parse = [&](auto parser) {
      return [&text, parser] {
        return Timed([&] {
          const auto json = parser(text);
          benchmark::DoNotOptimize(json.size());
        });
      };
    };
    const auto seconds =
        RunPaired({parse([](const std::string& t) { return platform::JsonText::Parse(t); }),
                   parse([](const std::string& t) { return nlohmann::json::parse(t); }),
                   parse([](const std::string& t) { return nlohmann::json::parse(t); })});
    summary.AddRatio(
        fmt::format("read of a book of {} people against the plain parse", LargestBook),
        SpreadOf(Ratios(seconds[0], seconds[1])), ParseGoal, GoalDecimals,
        SpreadOf(Ratios(seconds[2], seconds[1])));
  }

  // What one tap, after the first, and the end of its call write.
  {
    PhoneOwner large(LargeBook);
    TapToDial(*large.Phone);
    WriteCount tap;
    WriteCount end;
    TapToDial(*large.Phone, &tap, &end);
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

  // A book that does not come back whole, field by field, makes every figure meaningless.
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    summary.Add(fmt::format("the book of {} people{} after the calls, field by field", sizes[i],
                            i == Control ? " (control)" : ""),
                differences[i] ? "differs" : "the same", "the same", !differences[i]);
  }
  const int status = summary.Finish(fmt::format(
      "The call road: processor time, median (quartiles) of {} repetitions", Repetitions));
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (differences[i]) {
      fmt::print(stderr, "the book of {} people differs: {}\n", sizes[i], *differences[i]);
    }
  }
  return status;
}
