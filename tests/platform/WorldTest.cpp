/*
 * Tests the world around the app: calls, the address book and its file, location and geocoding,
 * opened URLs and background tasks. The test plays the owner or the network through the phone
 * object, by answering a prompt, delivering a fix or injecting a failure, while the app's side
 * goes through the platform classes. Requests stay open until an answer is set, and RunUntilIdle
 * lets their callbacks arrive before results are read. Address book tests open the contacts file a
 * second time to see what was really written, apart from what memory holds.
 */
#include "platform/base/AtomicFile.h"
#include "platform/base/JsonText.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSURL.h"
#include "platform/contacts/ABAddressBook.h"
#include "platform/location/CLGeocoder.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCallCenter.h"
#include "platform/ui/UIApplication.h"
#include "tests/support/PhoneFixture.h"

#include <atomic>
#include <fstream>
#include <thread>

namespace zelvor::test {
namespace {

using namespace platform;

class WorldTest : public PhoneFixture {
protected:
  // Makes a new person outside any book, with no id yet. Two calls with the same values give
  // separate objects, so the tests compare them with SameContent.
  static std::shared_ptr<ABPerson> Person(const std::string& first, const std::string& phone) {
    auto person = ABPerson::Create();
    person->SetValue(ABPropertyID::FirstName, first);
    person->SetMultiValue(ABMultiPropertyID::Phone, {{ABPhoneMobileLabel, phone}});
    return person;
  }
};

TEST_F(WorldTest, CallEventsReachEveryLiveCallCentreOnATelephonyThread) {
  auto first = CTCallCenter::Create();
  auto second = CTCallCenter::Create();
  std::atomic<int> calls{0};
  std::atomic<bool> offMain{true};
  std::string lastState;
  std::mutex mutex;
  // Both centres share this handler, so one event counts twice while both are alive.
  auto handler = [&](const std::shared_ptr<CTCall>& call) {
    // Stays false once a call has come on the main thread, so a later call cannot hide it.
    offMain = offMain && !MainQueue::IsMainThread();
    std::lock_guard lock(mutex);
    lastState = call->CallState();
    ++calls;
  };
  first->SetCallEventHandler(handler);
  second->SetCallEventHandler(handler);
  // The count is read straight after this call, so the event must have been handed to the handlers
  // by the time it returns. The next test goes through Telephony directly and has to wait with
  // RunUntilIdle.
  phone->CallEvent("dialing");
  EXPECT_EQ(calls.load(), 2);
  EXPECT_TRUE(offMain.load());
  // Destroying a centre has to drop its handler: the next event adds one call, from 2 to 3, and
  // not two.
  second.reset();
  phone->CallEvent("disconnected");
  EXPECT_EQ(calls.load(), 3);
  EXPECT_EQ(lastState, CTCallStateDisconnected);
}

TEST_F(WorldTest, CallEventsArriveInTheOrderTheyHappened) {
  auto center = CTCallCenter::Create();
  std::mutex mutex;
  std::vector<std::string> states;
  center->SetCallEventHandler([&](const std::shared_ptr<CTCall>& call) {
    std::lock_guard lock(mutex);
    states.push_back(call->CallState());
  });
  // Sixty events are raised without a pause, so handlers that overtook each other would show up as
  // a state out of place.
  for (int round = 0; round < 20; ++round) {
    phone->Telephony().CallEvent("dialing");
    phone->Telephony().CallEvent("connected");
    phone->Telephony().CallEvent("disconnected");
  }
  // Waits for the events still under way. After this no handler adds to the list, so it can be
  // read without the lock.
  phone->RunUntilIdle();
  ASSERT_EQ(states.size(), 60u);
  for (std::size_t i = 0; i < states.size(); i += 3) {
    EXPECT_EQ(states[i], CTCallStateDialing);
    EXPECT_EQ(states[i + 1], CTCallStateConnected);
    EXPECT_EQ(states[i + 2], CTCallStateDisconnected);
  }
}

TEST_F(WorldTest, AddressBookAccessIsAnsweredByTheOwnerOffTheMainThread) {
  ABError error;
  auto book = ABAddressBook::Create(&error);
  ASSERT_TRUE(book);
  EXPECT_EQ(ABAddressBook::GetAuthorizationStatus(), kABAuthorizationStatusNotDetermined);
  std::atomic<int> answers{0};
  std::atomic<bool> granted{false};
  book->RequestAccess([&](bool ok, const ABError&) {
    EXPECT_FALSE(MainQueue::IsMainThread());
    granted = ok;
    ++answers;
  });
  // An open prompt does not count as work to be done: this call returns although the request is
  // unanswered.
  phone->RunUntilIdle();
  EXPECT_EQ(answers.load(), 0); // the prompt waits for the owner
  // The answer does not have to reach the callback at once, so the test runs the phone again
  // before it counts.
  phone->Contacts().Answer(true);
  phone->RunUntilIdle();
  EXPECT_EQ(answers.load(), 1);
  EXPECT_TRUE(granted.load());
  // Once answered, a request is answered at once with the status.
  book->RequestAccess([&](bool ok, const ABError&) {
    granted = ok;
    ++answers;
  });
  phone->RunUntilIdle();
  // One answer for each request: the first callback is not called again for the second.
  EXPECT_EQ(answers.load(), 2);
}

TEST_F(WorldTest, AddressBookChangesApplyOnSaveAndSurviveARestartOfThePhone) {
  phone->Contacts().Answer(true);
  phone->Contacts().SetStatus(kABAuthorizationStatusAuthorized);
  // Adding through the phone is the owner's own change. It takes effect at once and returns the
  // id, while AddRecord on a book waits for Save.
  const ABRecordID kari = phone->Contacts().AddPerson(*Person("Kari", "113"));
  auto book = ABAddressBook::Create(nullptr);
  ASSERT_EQ(book->CopyArrayOfAllPeople().size(), 1u);
  auto stored = book->CopyArrayOfAllPeople()[0];
  // The stored person has an id and the new one has none, so SameContent compares the values and
  // not the ids.
  EXPECT_TRUE(stored->SameContent(*Person("Kari", "113")));
  EXPECT_EQ(stored->RecordID(), kari);

  auto temporary = Person("Temp", "113");
  ASSERT_TRUE(book->AddRecord(temporary, nullptr));
  // An id is handed out by the save only, so an unsaved person can never lend its id to another.
  EXPECT_EQ(temporary->RecordID(), kABRecordInvalidID);
  // The book now holds an addition and a removal, both waiting for the save.
  ASSERT_TRUE(book->RemoveRecord(stored, nullptr));
  EXPECT_EQ(phone->Contacts().People().size(), 1u); // nothing applied before the save
  ASSERT_TRUE(book->Save(nullptr));
  ASSERT_EQ(phone->Contacts().People().size(), 1u);
  // One person is replaced by another, so the count is 1 before and after the save. The name tells
  // whether the change took place.
  EXPECT_EQ(phone->Contacts().People()[0]->Value(ABPropertyID::FirstName), "Temp");
  // The removed person's id is not given out again. The object passed to AddRecord receives its id
  // during the save, so the caller can use it afterwards.
  EXPECT_GT(temporary->RecordID(), kari);
  EXPECT_EQ(phone->Contacts().People()[0]->RecordID(), temporary->RecordID());
  // An unsaved addition withdrawn before the save costs no id either.
  auto withdrawn = Person("Withdrawn", "1");
  ASSERT_TRUE(book->AddRecord(withdrawn, nullptr));
  ASSERT_TRUE(book->RemoveRecord(withdrawn, nullptr));
  ASSERT_TRUE(book->Save(nullptr));

  // The book is kept in the data folder.
  SimulatedContacts reread(phone->DataFolder() / SimulatedContacts::FileName);
  ASSERT_EQ(reread.People().size(), 1u);
  EXPECT_TRUE(reread.People()[0]->SameContent(*Person("Temp", "113")));
  EXPECT_EQ(reread.Status(), kABAuthorizationStatusAuthorized);
  // The counter travels with the people: a book read again hands out no used id.
  EXPECT_GT(reread.AddPerson(*Person("Nina", "1")), temporary->RecordID());
}

TEST_F(WorldTest, AddressBookRefusesWithoutAccessAndInjectedFailures) {
  // The owner's side needs no authorisation, so there is a person the app must not yet see.
  phone->Contacts().AddPerson(*Person("Kari", "113"));
  auto book = ABAddressBook::Create(nullptr);
  ABError error;
  // Without access, reading gives an empty list, while adding returns false and fills in the
  // error.
  EXPECT_TRUE(book->CopyArrayOfAllPeople().empty());
  EXPECT_FALSE(book->AddRecord(Person("X", "1"), &error));
  EXPECT_TRUE(error.has_value());

  phone->Contacts().SetStatus(kABAuthorizationStatusAuthorized);
  auto kari = book->CopyArrayOfAllPeople().at(0);
  // The failure is tied to this id and shows when the record is removed, before any save.
  phone->Contacts().FailRemovalOf(kari->RecordID());
  EXPECT_FALSE(book->RemoveRecord(kari, &error));
  phone->Contacts().FailNextSaves(1);
  ASSERT_TRUE(book->AddRecord(Person("X", "1"), nullptr));
  EXPECT_FALSE(book->Save(&error));
  // A failed save keeps the changes waiting, so the second save stores X without another
  // AddRecord. Kari and X then make two.
  EXPECT_TRUE(book->HasUnsavedChanges());
  EXPECT_TRUE(book->Save(nullptr));
  EXPECT_EQ(phone->Contacts().People().size(), 2u);
  // A book that cannot be written is not saved, and says so.
  AtomicFile::SetWriteHook(
      [](const std::filesystem::path&, AtomicFile::WritePhase) { return false; });
  auto unsaved = Person("Y", "2");
  ASSERT_TRUE(book->AddRecord(unsaved, nullptr));
  EXPECT_FALSE(book->Save(&error));
  // The hook is static and applies to other writes too, so it has to be cleared before anything
  // else is expected to reach the disk.
  AtomicFile::SetWriteHook({});
  // The failed write hands out no id and leaves the phone's people as they were. The addition
  // itself still waits in the book until Revert drops it.
  EXPECT_EQ(unsaved->RecordID(), kABRecordInvalidID);
  EXPECT_EQ(phone->Contacts().People().size(), 2u);
  book->Revert();
  EXPECT_FALSE(book->HasUnsavedChanges());

  phone->Contacts().SetCreateFails(true);
  // The variable still holds the earlier failure. Without the reset, the check below would pass
  // whether or not Create reported anything.
  error.reset();
  EXPECT_FALSE(ABAddressBook::Create(&error));
  EXPECT_TRUE(error.has_value());
}

// A save whose file write fails leaves nothing behind: the next save, which hands the same id
// to somebody else, stores that person, as a book read afresh from the file shows.
TEST_F(WorldTest, AFailedWriteOfTheBookLeavesNoTraceInTheNextSave) {
  phone->Contacts().SetStatus(kABAuthorizationStatusAuthorized);
  phone->Contacts().AddPerson(*Person("Kari", "113"));
  auto book = ABAddressBook::Create(nullptr);
  // The hook answers false in every phase, so nothing of this save may count as written.
  AtomicFile::SetWriteHook(
      [](const std::filesystem::path&, AtomicFile::WritePhase) { return false; });
  ASSERT_TRUE(book->AddRecord(Person("Never", "1"), nullptr));
  EXPECT_FALSE(book->Save(nullptr));
  AtomicFile::SetWriteHook({});
  // Drops the person whose save failed, who would otherwise be stored together with Nina.
  book->Revert();
  ASSERT_TRUE(book->AddRecord(Person("Nina", "2"), nullptr));
  ASSERT_TRUE(book->Save(nullptr));
  // Causes one more write from the phone's own list, which would bring out a trace left in memory
  // by the failed save.
  phone->Contacts().AddPerson(*Person("Per", "3"));

  // Reads the file into a new object that shares no memory with the phone's contacts, so stale
  // data cannot hide a bad write.
  const auto people = SimulatedContacts(phone->DataFolder() / SimulatedContacts::FileName).People();
  ASSERT_EQ(people.size(), 3u);
  EXPECT_TRUE(people[0]->SameContent(*Person("Kari", "113")));
  EXPECT_TRUE(people[1]->SameContent(*Person("Nina", "2")));
  EXPECT_TRUE(people[2]->SameContent(*Person("Per", "3")));
}

// The folder cannot be synced once the new book is in place: the save stands, as every reader
// now finds it, so the book in memory and a book read afresh from the file hold the same people.
TEST_F(WorldTest, AFolderThatCannotBeSyncedAfterASaveLeavesTheBookAsSaved) {
  phone->Contacts().SetStatus(kABAuthorizationStatusAuthorized);
  const ABRecordID kari = phone->Contacts().AddPerson(*Person("Kari", "113"));
  auto book = ABAddressBook::Create(nullptr);
  AtomicFile::SetWriteHook([](const std::filesystem::path&, AtomicFile::WritePhase phase) {
    // The write is allowed to start and the later phase reports failure, so the new file is in
    // place when the error comes.
    return phase == AtomicFile::WritePhase::Before;
  });
  // One save carries both a removal and an addition, so the old and the new book differ in who
  // they hold and not in how many.
  ASSERT_TRUE(book->RemoveRecord(book->CopyArrayOfAllPeople().at(0), nullptr));
  ASSERT_TRUE(book->AddRecord(Person("Temp", "113"), nullptr));
  EXPECT_TRUE(book->Save(nullptr));
  AtomicFile::SetWriteHook({});
  EXPECT_FALSE(phone->Contacts().Contains(kari));
  const auto reread = SimulatedContacts(phone->DataFolder() / SimulatedContacts::FileName).People();
  const auto held = phone->Contacts().People();
  // The sizes are asserted first, because the loop uses one index for both lists.
  ASSERT_EQ(reread.size(), held.size());
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(reread[i]->ToJson(), held[i]->ToJson());
  }
}

// A damaged book is moved aside before anything is written, so that no save replaces the
// owner's contacts with an empty book; reading it never throws.
TEST_F(WorldTest, ADamagedContactsFileIsMovedAsideAndNeverOverwritten) {
  // Each text breaks a rule of its own: a missing field, a key that is no number or out of range,
  // a wrong type, a number too large, or JSON that is cut off or absent. The id 4294967297 is 2^32
  // + 1 and would pass as 1 if cut to 32 bits. A nextId of 2147483648 is one more than a signed
  // 32-bit number holds, and an image value of 300 does not fit in a byte.
  const char* damaged[] = {
      "{\"people\": [{\"id\": 1}]}",
      "{\"people\": [{\"id\": 1, \"values\": {\"x\": \"a\"}, \"multi\": {}}]}",
      "{\"people\": [{\"id\": 1, \"values\": {\"99999999999\": \"a\"}, \"multi\": {}}]}",
      "{\"people\": [{\"id\": 1, \"values\": {\"-1\": \"a\"}, \"multi\": {}}]}",
      "{\"people\": [{\"id\": 1e300, \"values\": {}, \"multi\": {}}]}",
      "{\"people\": [{\"id\": 4294967297, \"values\": {}, \"multi\": {}}]}",
      "{\"people\": [{\"id\": 1, \"values\": {}, \"multi\": {}, \"image\": [300]}]}",
      "{\"people\": [{\"id\": 1, \"values\": {}, \"multi\": {\"0\": [{\"label\": 1}]}}]}",
      "{\"nextId\": 1e300, \"people\": []}",
      "{\"nextId\": 2147483648, \"people\": []}",
      "{\"people\": {}}",
      // Two people under one id: a save would write one of them twice.
      ("{\"people\": [{\"id\": 1, \"values\": {\"0\": \"a\"}, \"multi\": {}}, "
       "{\"id\": 1, \"values\": {\"0\": \"b\"}, \"multi\": {}}]}"),
      "[1, 2",
      "",
  };
  const auto file = phone->DataFolder() / SimulatedContacts::FileName;
  const std::filesystem::path aside = file.string() + ".damaged";
  for (const char* content : damaged) {
    SCOPED_TRACE(content);
    // Removes the copy from the round before, so the one checked below must come from this round.
    std::filesystem::remove(aside);
    // The temporary stream closes at the end of the statement, so the text is on file before it is
    // read.
    std::ofstream(file) << content;
    // The journal is shared by the rounds. Clearing it lets the test expect exactly one entry for
    // each damaged file.
    phone->Journal().Clear();
    SimulatedContacts contacts(file);
    EXPECT_TRUE(contacts.People().empty());
    std::ifstream kept(aside);
    // The copy must match byte for byte, as it is what remains of the owner's data.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), content);
    EXPECT_EQ(phone->Journal().Texts("contacts").size(), 1u);
    // With the damaged file out of the way, the first addition starts a new book that reads back
    // normally.
    contacts.AddPerson(*Person("Nina", "1"));
    EXPECT_EQ(SimulatedContacts(file).People().size(), 1u);
  }
}

// The counter stays one above the last id handed out: a book that handed out its highest id
// reads back as it was written, and takes nobody more.
TEST_F(WorldTest, ABookThatHandedOutItsLastIdReadsBack) {
  const auto file = phone->DataFolder() / SimulatedContacts::FileName;
  // Puts the counter at the highest id, so exactly one person can still be added: Kari gets that
  // id and Per gets the invalid one.
  std::ofstream(file) << "{\"nextId\": " << kABRecordMaxID << ", \"people\": []}";
  {
    SimulatedContacts contacts(file);
    EXPECT_EQ(contacts.AddPerson(*Person("Kari", "113")), kABRecordMaxID);
    EXPECT_EQ(contacts.AddPerson(*Person("Per", "114")), kABRecordInvalidID);
  }
  SimulatedContacts reread(file);
  // A file set aside here would mean that the used-up counter was taken for damage, and Kari would
  // be lost from the book.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
  const auto people = reread.People();
  ASSERT_EQ(people.size(), 1u);
  EXPECT_EQ(people[0]->RecordID(), kABRecordMaxID);
  // The exhausted state has to survive the file: the counter must not start again at a used id.
  EXPECT_EQ(reread.AddPerson(*Person("Nina", "115")), kABRecordInvalidID);
}

// The book is written without indentation, and a book written indented (as earlier versions
// wrote it) reads the same and is written compact at the next change.
TEST_F(WorldTest, TheBookIsWrittenCompactAndAnIndentedBookStillReads) {
  const auto file = phone->DataFolder() / SimulatedContacts::FileName;
  // Opens the file anew for each call, so every check sees what is on disk at that moment.
  const auto text = [&file] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  phone->Contacts().AddPerson(*Person("Kari", "113"));
  phone->Contacts().AddPerson(*Person("Nina", "2"));
  const auto isCompact = [&text] {
    const std::string written = text();
    // A line feed or a space after a colon gives indentation away. This works because none of the
    // names and numbers used here contains either.
    return written.find('\n') == std::string::npos && written.find(": ") == std::string::npos;
  };
  EXPECT_TRUE(isCompact());

  // Parses the compact text and dumps it again, which gives the same book in indented form.
  const std::string indentedText = JsonText::Dump(JsonText::Parse(text()));
  std::ofstream(file, std::ios::trunc) << indentedText;
  // Makes sure that the starting file really is indented, since the compact check at the end would
  // otherwise prove nothing.
  ASSERT_FALSE(isCompact());
  SimulatedContacts indented(file);
  const auto people = indented.People();
  ASSERT_EQ(people.size(), 2u);
  EXPECT_TRUE(people[0]->SameContent(*Person("Kari", "113")));
  EXPECT_TRUE(people[1]->SameContent(*Person("Nina", "2")));
  // A single addition rewrites the whole file, so the two older people become compact as well.
  indented.AddPerson(*Person("Per", "3"));
  EXPECT_TRUE(isCompact());
  EXPECT_EQ(SimulatedContacts(file).People().size(), 3u);
}

TEST_F(WorldTest, FixesReachRunningManagersOnlyWhenAllowed) {
  auto manager = CLLocationManager::Create();
  int fixes = 0;
  double accuracy = 0;
  // The handler runs on the main thread, the same one as the test, so plain variables are enough.
  manager->SetLocationsUpdatedHandler([&](const std::vector<CLLocation>& locations) {
    EXPECT_TRUE(MainQueue::IsMainThread());
    ++fixes;
    accuracy = locations.back().HorizontalAccuracy();
  });
  manager->RequestWhenInUseAuthorization();
  manager->StartUpdatingLocation();
  phone->DeliverFix(59.9, 10.7, 12);
  EXPECT_EQ(fixes, 0); // not authorised yet
  // Answers the request made above. The fix delivered before it is not kept for later, so the
  // count is 1 and not 2 after the next one.
  phone->Location().Answer(true);
  EXPECT_EQ(CLLocationManager::AuthorizationStatus(), kCLAuthorizationStatusAuthorizedWhenInUse);
  phone->DeliverFix(59.9, 10.7, 12);
  EXPECT_EQ(fixes, 1);
  EXPECT_EQ(accuracy, 12.0);
  phone->Location().SetServicesEnabled(false);
  phone->DeliverFix(59.9, 10.7, 12);
  // Switched on again before the manager stops, so the last fix is held back by the stop alone.
  phone->Location().SetServicesEnabled(true);
  manager->StopUpdatingLocation();
  phone->DeliverFix(59.9, 10.7, 12);
  EXPECT_EQ(fixes, 1);
}

TEST_F(WorldTest, AuthorisationPromptTakesAPreparedAnswer) {
  // The answer is given before anyone has asked. It is kept for the prompt, and the status does
  // not change until a request is made.
  phone->Location().Answer(false);
  EXPECT_EQ(CLLocationManager::AuthorizationStatus(), kCLAuthorizationStatusNotDetermined);
  // The manager is released at the end of this statement, and the prompt is answered all the same.
  CLLocationManager::Create()->RequestAlwaysAuthorization();
  phone->RunUntilIdle();
  EXPECT_EQ(CLLocationManager::AuthorizationStatus(), kCLAuthorizationStatusDenied);
}

TEST_F(WorldTest, ReverseGeocodingWaitsForAnAnswer) {
  CLGeocoder geocoder;
  std::vector<std::string> lines;
  int answers = 0;
  auto completion = [&](const CLGeocoder::Placemarks& placemarks,
                        const std::optional<std::string>& error) {
    ++answers;
    // The callback gets either placemarks or an error. Clearing the lines in the second case keeps
    // the first address from being mistaken for the new answer.
    if (placemarks) {
      lines = placemarks->at(0)
                  .AddressDictionary[kABPersonAddressFormattedLinesKey]
                  .get<std::vector<std::string>>();
    } else {
      EXPECT_TRUE(error.has_value());
      lines.clear();
    }
  };
  geocoder.ReverseGeocodeLocation(CLLocation(59.9, 10.7), completion);
  phone->RunUntilIdle();
  // The request waits while the phone is idle, until an answer or an error is set.
  EXPECT_EQ(answers, 0);
  phone->Location().SetGeocodeAnswer({"Zelvorveien 7", "0000 Zelvik"});
  phone->RunUntilIdle();
  EXPECT_EQ(lines, (std::vector<std::string>{"Zelvorveien 7", "0000 Zelvik"}));
  // The error takes the place of the address set earlier and is ready before the second request,
  // which therefore does not wait.
  phone->Location().SetGeocodeError("no network");
  geocoder.ReverseGeocodeLocation(CLLocation(59.9, 10.7), completion);
  phone->RunUntilIdle();
  EXPECT_EQ(answers, 2);
  EXPECT_TRUE(lines.empty());
}

TEST_F(WorldTest, UrlsAreCheckedAndOpeningCanFail) {
  EXPECT_TRUE(NSURL::URLWithString("tel:113"));
  EXPECT_TRUE(NSURL::URLWithString("tel:+4711223344"));
  // A URL needs a scheme with at least one character before the colon, and may contain neither
  // spaces nor quotation marks. The "113" below has no scheme and ":113" has an empty one.
  EXPECT_FALSE(NSURL::URLWithString("tel:11 3"));
  EXPECT_FALSE(NSURL::URLWithString("113"));
  EXPECT_FALSE(NSURL::URLWithString(":113"));
  EXPECT_FALSE(NSURL::URLWithString("tel:\"113\""));

  UIApplication app(nullptr);
  const auto url = *NSURL::URLWithString("tel:113");
  EXPECT_TRUE(app.OpenURL(url));
  // The refusal stays in force for later calls. The message set below reaches the caller through
  // the optional error argument.
  phone->Settings().OpenUrlRefused = true;
  EXPECT_FALSE(app.OpenURL(url));
  phone->Settings().OpenUrlError = "no SIM";
  std::string error;
  EXPECT_FALSE(app.OpenURL(url, &error));
  EXPECT_EQ(error, "no SIM");
  // Three openings were tried and one is listed: a refused URL is not recorded as opened.
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
}

TEST_F(WorldTest, BackgroundTasksAreTrackedAndExpire) {
  UIApplication app(nullptr);
  int expired = 0;
  const auto first = app.BeginBackgroundTask("send", [&] { ++expired; });
  // This task has an empty handler and its id is dropped, so it stays open until the phone lets it
  // expire.
  app.BeginBackgroundTask("other", {});
  app.EndBackgroundTask(first);
  EXPECT_EQ(phone->OpenBackgroundTasks(), std::vector<std::string>{"other"});
  phone->ExpireBackgroundTasks();
  // The first task was ended before the expiry, so its handler must not run, and the empty handler
  // of the other is passed over.
  EXPECT_EQ(expired, 0);
  const auto third = app.BeginBackgroundTask("again", [&] { ++expired; });
  phone->ExpireBackgroundTasks();
  EXPECT_EQ(expired, 1);
  // Ending a task that has already expired must be accepted, since an app may do so after its
  // handler has run.
  app.EndBackgroundTask(third);
}

} // namespace
} // namespace zelvor::test
