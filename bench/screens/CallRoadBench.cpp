// The call road with a large address book: one tap on the map screen's call button, through the
// contact notice to the dial, with phones of 0, 5,000 and 20,000 people (5 of whom carry the
// dialled number) paired in every repetition (bench/PairedRuns.h). Also the road's own matching
// over a copy of the book taken beforehand, the first tap after a launch against a later one,
// one save of the book, and the writes that a tap and the end of a call cause.
#include "app/InterfaceDescription.h"
#include "bench/PairedRuns.h"
#include "callroad/ContactHelper.h"
#include "foundation/Application.h"
#include "foundation/DefaultsKeys.h"
#include "platform/Phone.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/contacts/ABAddressBook.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace bench {

constexpr int LargeBook = 5'000;
constexpr int LargerBook = 20'000;
constexpr int Carriers = 5;
constexpr const char* DialledNumber = "113";
// Goals.
constexpr double OwnWorkGoalMs = 1.0;
constexpr double FirstTapGoal = 2.0;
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

// The app on a simulated phone, on its map screen with a fix and address-book access. The book
// is written to the data folder before the phone starts, in the simulated book's own form.
std::unique_ptr<platform::Phone> StartPhone(const std::filesystem::path& folder, int people) {
  nlohmann::json book = {{"status", platform::kABAuthorizationStatusAuthorized},
                         {"nextId", people + 1},
                         {"people", nlohmann::json::array()}};
  for (int i = 0; i < people; ++i) {
    auto person = Person(i, people > 0 && i % (people / Carriers) == 0);
    person.SetRecordID(i + 1);
    book["people"].push_back(person.ToJson());
  }
  std::ofstream(folder / platform::SimulatedContacts::FileName) << book.dump();
  platform::PhoneOptions options;
  options.dataFolder = folder;
  options.resourcesFolder = ZELVOR_RESOURCES_DIR;
  auto phone = std::make_unique<platform::Phone>(options);
  zelvor::InterfaceDescription::Register();
  phone->SetAppEntry(&zelvor::Application::Main);
  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  defaults->SetBool(true, zelvor::DefaultsKeys::InfoAlertShownKey);
  defaults->Synchronize();
  phone->Location().Answer(true);
  phone->Launch();
  phone->RunUntilIdle();
  phone->DeliverFix(59.91273, 10.74609, 12.0);
  return phone;
}

// A phone with its data folder, both removed at the end: the phone first.
struct PhoneOwner {
  explicit PhoneOwner(int people) : Phone(StartPhone(Folder.Path(), people)) {}
  zelvor::test::TempFolder Folder{"bench"};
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

// The tap to the dial, timed; the call then ends and the book is put back, untimed.
double TapToDial(platform::Phone& phone, WriteCount* tap = nullptr, WriteCount* end = nullptr) {
  double seconds = 0;
  {
    WriteCount ignored;
    CountWrites counting(tap != nullptr ? *tap : ignored);
    seconds = Timed([&] {
      phone.Tap("btn113Call");
      phone.TapAlertButton(0);
    });
  }
  {
    WriteCount ignored;
    CountWrites counting(end != nullptr ? *end : ignored);
    phone.CallEvent("disconnected");
  }
  phone.Journal().Clear();
  return seconds;
}

bool BookWhole(platform::Phone& phone, int people) {
  return phone.Contacts().People().size() == static_cast<std::size_t>(people);
}

std::string Ms(const Spread& s) {
  return fmt::format("{:.3f} ms ({:.3f}-{:.3f})", s.median * 1e3, s.low * 1e3, s.high * 1e3);
}

} // namespace bench

int main() {
  using namespace bench;
  Summary summary;
  bool whole = true;

  // Taps at 0, 5,000 and 20,000 people, paired: only one phone can exist at a time, so each
  // repetition launches the three in a shuffled order and taps on each, the first tap after the
  // launch timed apart from the later ones.
  {
    const std::vector<int> sizes{0, LargeBook, LargerBook};
    std::vector<int> units(sizes.size(), 0);
    std::vector<std::vector<double>> seconds(sizes.size());
    std::vector<double> firstRatios;
    std::vector<std::size_t> order{0, 1, 2};
    std::mt19937 shuffle(20261217);
    for (int rep = 0; rep < Repetitions; ++rep) {
      std::shuffle(order.begin(), order.end(), shuffle);
      for (std::size_t i : order) {
        PhoneOwner owner(sizes[i]);
        const double first = TapToDial(*owner.Phone);
        if (units[i] == 0) {
          const double once = std::max(TapToDial(*owner.Phone), 1e-7);
          units[i] = std::max(1, static_cast<int>(std::ceil(MinRepetitionSeconds / once)));
        }
        double total = 0;
        for (int u = 0; u < units[i]; ++u) {
          total += TapToDial(*owner.Phone);
        }
        seconds[i].push_back(total / units[i]);
        if (sizes[i] == LargeBook) {
          firstRatios.push_back(first / std::max(seconds[i].back(), 1e-9));
        }
        whole = whole && BookWhole(*owner.Phone, sizes[i]);
      }
    }
    std::vector<double> perPerson;
    std::vector<double> growth;
    for (std::size_t rep = 0; rep < seconds[0].size(); ++rep) {
      const double atLarge = seconds[1][rep] - seconds[0][rep];
      const double atLarger = seconds[2][rep] - seconds[0][rep];
      perPerson.push_back(atLarge / LargeBook);
      growth.push_back(atLarge > 0 ? atLarger / atLarge : 0);
    }
    fmt::print("tap to dial, processor time, median (quartiles) of {} paired repetitions:\n",
               Repetitions);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      fmt::print("  {:>6} people        {}\n", sizes[i], Ms(SpreadOf(seconds[i])));
    }
    const Spread cost = SpreadOf(perPerson);
    fmt::print("  cost per person at {}: {:.3f} us ({:.3f}-{:.3f})\n", LargeBook, cost.median * 1e6,
               cost.low * 1e6, cost.high * 1e6);
    const Spread first = SpreadOf(firstRatios);
    summary.Add(fmt::format("first tap after a launch against a later one, {} people", LargeBook),
                RatioText(first), fmt::format("<= {:.1f}x", FirstTapGoal),
                first.median <= FirstTapGoal);
    const Spread ratio = SpreadOf(growth);
    summary.Add(fmt::format("book's cost of a tap, {} against {} people", LargerBook, LargeBook),
                RatioText(ratio), fmt::format("<= {:.1f}x", LargerBookGoal),
                ratio.median <= LargerBookGoal);
  }

  // The road's own matching over a copy of the book taken beforehand: the keys of the dialled
  // number, and every person's phone entries compared with them.
  {
    PhoneOwner large(LargeBook);
    const auto people = platform::ABAddressBook::Create(nullptr)->CopyArrayOfAllPeople();
    std::size_t found = 0;
    const auto seconds = RunPaired({[&] {
      return Timed([&] {
        found = 0;
        const auto keys = zelvor::ContactHelper::ComparisonKeys(DialledNumber);
        for (const auto& person : people) {
          found += zelvor::ContactHelper::CarriesNumber(*person, keys) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
      });
    }});
    const Spread own = SpreadOf(seconds[0]);
    summary.Add(fmt::format("road's own matching over {} people", LargeBook), Ms(own),
                fmt::format("< {:.1f} ms", OwnWorkGoalMs), own.median * 1e3 < OwnWorkGoalMs);
    if (found != static_cast<std::size_t>(Carriers)) {
      summary.Add("carriers found by the matching", std::to_string(found), std::to_string(Carriers),
                  false);
    }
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
                fmt::format("< {:.0f} ms", SaveGoalMs), save.median * 1e3 < SaveGoalMs);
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
