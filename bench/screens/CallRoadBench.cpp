// One tap on the map screen's call button, through the contact notice to the dial, with an
// empty address book and with 5,000 people (5 of whom carry the dialled number); one save of
// the simulated book of 5,000 people; and the platform's copy of that book. Prints the app's
// own work per tap (the tap with the large book, less the empty book's tap and the platform's
// saves and copy it asks for) against its goal of 1 ms, the save against its goal of 10 ms,
// and how many times longer the tap with the large book takes.
#include "app/InterfaceDescription.h"
#include "foundation/Application.h"
#include "foundation/DefaultsKeys.h"
#include "platform/Phone.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/contacts/ABAddressBook.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace bench {

constexpr int LargeBook = 5'000;
constexpr int Carriers = 5;
// The tap saves the book twice: once without the carriers, once with the temporary person.
constexpr int SavesPerTap = 2;

struct Times {
  double Real = 0.0;
  double Cpu = 0.0;
};
std::map<std::string, Times> millisecondsPerRun;

platform::ABPerson Person(int i, bool carrier) {
  platform::ABPerson person;
  person.SetValue(platform::ABPropertyID::FirstName, "Person" + std::to_string(i));
  person.SetValue(platform::ABPropertyID::LastName, "Family" + std::to_string(i % 97));
  person.SetValue(platform::ABPropertyID::Organization, "Company " + std::to_string(i % 31));
  person.SetMultiValue(
      platform::ABMultiPropertyID::Phone,
      {{platform::ABPhoneMobileLabel, carrier ? "113" : fmt::format("+47 9{:07}", i)},
       {platform::ABPhoneMainLabel, fmt::format("22 {:06}", i)}});
  person.SetMultiValue(platform::ABMultiPropertyID::Email,
                       {{"work", fmt::format("person{}@example.org", i)}});
  return person;
}

// The app on a simulated phone, on its map screen with a fix and address-book access. The book
// is written to the data folder before the phone starts, in the simulated book's own form.
std::unique_ptr<platform::Phone> StartPhone(int people) {
  static int phones = 0;
  const auto folder = std::filesystem::temp_directory_path() /
                      fmt::format("zelvor-bench-{}-{}", ::getpid(), phones++);
  std::filesystem::create_directories(folder);
  nlohmann::json book = {{"status", platform::kABAuthorizationStatusAuthorized},
                         {"nextId", people + 1},
                         {"people", nlohmann::json::array()}};
  for (int i = 0; i < people; ++i) {
    auto person = Person(i, i % (people / Carriers) == 0);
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

// Removes the phone and its data folder.
struct PhoneOwner {
  explicit PhoneOwner(int people) : Phone(StartPhone(people)), Folder(Phone->DataFolder()) {}
  ~PhoneOwner() {
    Phone.reset();
    std::error_code error;
    std::filesystem::remove_all(Folder, error);
  }
  std::unique_ptr<platform::Phone> Phone;
  std::filesystem::path Folder;
};

void TapToDial(benchmark::State& state) {
  const int people = static_cast<int>(state.range(0));
  PhoneOwner owner(people);
  auto& phone = owner.Phone;
  for (auto _ : state) {
    phone->Tap("btn113Call");
    phone->TapAlertButton(0);
    state.PauseTiming();
    // The call ends and the book is put back, outside the measured tap.
    phone->CallEvent("disconnected");
    phone->Journal().Clear();
    state.ResumeTiming();
  }
  if (phone->Contacts().People().size() != static_cast<std::size_t>(people)) {
    state.SkipWithError("the book did not come back whole");
  }
}
// Fixed counts: each tap is followed by an unmeasured end of the call that saves the book.
BENCHMARK(TapToDial)->Arg(0)->Arg(LargeBook)->Iterations(30)->Unit(benchmark::kMillisecond);

void SaveLargeBook(benchmark::State& state) {
  PhoneOwner owner(LargeBook);
  auto& phone = owner.Phone;
  auto book = platform::ABAddressBook::Create(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    auto person = platform::ABPerson::Create();
    person->SetValue(platform::ABPropertyID::FirstName, "Extra");
    book->AddRecord(person, nullptr);
    state.ResumeTiming();
    book->Save(nullptr);
    state.PauseTiming();
    book->RemoveRecord(person, nullptr);
    book->Save(nullptr);
    phone->Journal().Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(SaveLargeBook)->Iterations(30)->Unit(benchmark::kMillisecond);

// The platform's copy of every person, which the road asks for once per tap.
void CopyLargeBook(benchmark::State& state) {
  PhoneOwner owner(LargeBook);
  auto book = platform::ABAddressBook::Create(nullptr);
  for (auto _ : state) {
    benchmark::DoNotOptimize(book->CopyArrayOfAllPeople());
  }
}
BENCHMARK(CopyLargeBook)->Iterations(30)->Unit(benchmark::kMillisecond);

// Keeps each run's mean time, for the summary after the table.
class Reporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (!run.error_occurred && run.iterations > 0) {
        const double scale = benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                             benchmark::GetTimeUnitMultiplier(run.time_unit);
        const std::string name = run.benchmark_name();
        millisecondsPerRun[name.substr(0, name.find("/iterations"))] = {
            run.GetAdjustedRealTime() * scale, run.GetAdjustedCPUTime() * scale};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& times = bench::millisecondsPerRun;
  const auto find = [&](const std::string& name) {
    const auto it = times.find(name);
    return it != times.end() ? it->second : bench::Times{};
  };
  const auto empty = find("TapToDial/0");
  const auto large = find("TapToDial/5000");
  const auto save = find("SaveLargeBook");
  const auto copy = find("CopyLargeBook");
  // Processor time, less the platform's saves and copy of the book: the saves' waits for the
  // disk and the copy are the platform's work, not the app's.
  const double ownWork = large.Cpu - empty.Cpu - bench::SavesPerTap * save.Cpu - copy.Cpu;
  fmt::print("\nCall road with {} people, {} carrying the number (real / processor time):\n",
             bench::LargeBook, bench::Carriers);
  fmt::print("  tap to dial, empty book      {:8.3f} / {:8.3f} ms\n", empty.Real, empty.Cpu);
  fmt::print("  tap to dial, large book      {:8.3f} / {:8.3f} ms\n", large.Real, large.Cpu);
  fmt::print("  one save of the large book   {:8.3f} / {:8.3f} ms (goal: under 10 ms)\n", save.Real,
             save.Cpu);
  fmt::print("  the platform's copy of the book           {:8.3f} ms\n", copy.Cpu);
  fmt::print("  the app's own work per tap              {:8.3f} ms (goal: under 1 ms)\n", ownWork);
  fmt::print("  large book against empty book: {:.1f} times the tap, save {:.1f} times the goal\n",
             empty.Real > 0.0 ? large.Real / empty.Real : 0.0, save.Real / 10.0);
  return 0;
}
