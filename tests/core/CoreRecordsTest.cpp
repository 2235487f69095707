/*
 * Checks that the core's data records survive the trip to JSON and back, and that input of the
 * wrong type or range raises JsonReadError instead of being bent to fit. Most tests fill a record,
 * write it, read it again and compare by value. Records with virtual methods are tried through
 * small local subclasses, and the empty ones by their types alone.
 */
#include "core/EmptyClass.h"
#include "core/EmptyHelper.h"
#include "core/EmptyRecord.h"
#include "core/EntityRecord.h"
#include "core/FlagRecord.h"
#include "core/IntRecordA.h"
#include "core/IntRecordC.h"
#include "core/JsonFields.h"
#include "core/PinResult.h"
#include "core/ServiceReplyA.h"
#include "core/ServiceReplyB.h"
#include "core/SignUpReply.h"
#include "core/TransferRecord.h"
#include "core/WideRecord.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace zelvor::test {
namespace {

using namespace core;
TEST(CoreRecordsTest, EntityRecordStartsEmptyAndReadsAllTwelveProperties) {
  // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(EntityRecord(), (EntityRecord{0, {}, {}, {}, 0, 0, {}, 0, {}, false, {}, 0}));
  // Property names match whatever their case, as "key" and "TEXT2" show, and a null leaves the
  // text empty.
  const auto json = nlohmann::json::parse(R"({"key":1,"Text1":"a","TEXT2":"b","Text3":null,
      "Number1":2,"Number2":-3,"Text4":"d","Number3":4,"Text5":"e","Flag":true,"Text6":"f",
      "Number4":2147483647})");
  const EntityRecord record = json.get<EntityRecord>();
  EXPECT_EQ(record, (EntityRecord{1, "a", "b", {}, 2, -3, "d", 4, "e", true, "f", 2147483647}));
  EXPECT_EQ(nlohmann::json(record).get<EntityRecord>(), record);
  // One above the 32-bit maximum, which would wrap to a negative number if it were simply cut to
  // size.
  EXPECT_THROW(nlohmann::json::parse(R"({"Number4":2147483648})").get<EntityRecord>(),
               JsonReadError);
  EXPECT_THROW(nlohmann::json::parse(R"({"Flag":"true"})").get<EntityRecord>(), JsonReadError);
}

TEST(CoreRecordsTest, WideRecordIsMadeWithItsFirstText) {
  WideRecord made("first");
  WideRecord expected;
  expected.Text01 = "first";
  EXPECT_EQ(made, expected);
  made.Text17 = "last";
  made.Number2 = 9;
  made.Flag = true;
  const nlohmann::json json = made;
  // All twenty properties are written, though only four were set.
  EXPECT_EQ(json.size(), 20u);
  EXPECT_EQ(json.get<WideRecord>(), made);
}

TEST(CoreRecordsTest, OneValueRecords) {
  EXPECT_EQ(IntRecordA(7).Value, 7);
  EXPECT_EQ(nlohmann::json::parse(R"({"value":-5})").get<IntRecordA>(), IntRecordA(-5));
  EXPECT_EQ(nlohmann::json(IntRecordA(3)).dump(), R"({"Value":3})");

  struct Counter : IntRecordC {
    void Apply() override { ++Value; }
    bool Check() const override { return Value > 0; }
  };
  Counter counter;
  // The JSON mapping is written for the base, so the cast picks it and fills the base part of
  // counter in place.
  nlohmann::json::parse(R"({"Value":41})").get_to(static_cast<IntRecordC&>(counter));
  counter.Apply();
  EXPECT_EQ(counter.Value, 42);
}

TEST(CoreRecordsTest, FlagRecordHoldsItsItemAndRaisesWhereItMust) {
  struct Named : FlagRecord<std::string> {
    using FlagRecord::FlagRecord;
    bool Evaluate() const override { return Item && !Item->empty(); }
  };
  Named named(std::make_shared<std::string>("x"));
  EXPECT_EQ(*named.Item, "x");
  EXPECT_FALSE(named.FlagA || named.FlagB || named.FlagC);
  EXPECT_TRUE(named.Invoke());
  named.Reset();
  named.Refresh();
  // Undo and Redo raise whether there is an item, as here, or none, as below.
  EXPECT_THROW(named.Undo(), std::logic_error);
  EXPECT_THROW(named.Redo(), std::logic_error);

  struct Counted : FlagRecord<int> {
    bool Evaluate() const override { return false; }
  };
  Counted counted;
  EXPECT_EQ(counted.Item, nullptr);
  EXPECT_THROW(counted.Undo(), std::logic_error);
  EXPECT_THROW(counted.Redo(), std::logic_error);
}

TEST(CoreRecordsTest, EmptyRecordsAreDistinctTypes) {
  // These records have no fields to tell them apart, so the type is all that does. Making one an
  // alias of another would fail here.
  EXPECT_FALSE((std::is_same_v<TransferRecord01, TransferRecord25>));
  EXPECT_FALSE((std::is_same_v<EmptyClass1, EmptyClass4>));
  EXPECT_TRUE(std::is_empty_v<EmptyHelper> && std::is_empty_v<EmptyRecord>);
}

TEST(CoreRecordsTest, ReplyRecordsWriteWhatTheyRead) {
  const PinResult pin{true, 1234};
  EXPECT_EQ(nlohmann::json(pin).get<PinResult>(), pin);
  SignUpReply signUp;
  // The middle text is left empty, so the trip also covers an absent value inside a list.
  signUp.Messages = std::vector<ReplyMessage>{{"a", {}, "c"}};
  EXPECT_EQ(nlohmann::json(signUp).get<SignUpReply>(), signUp);
  ServiceReplyB service;
  service.Text2 = "two";
  EXPECT_EQ(nlohmann::json(service).get<ServiceReplyB>(), service);
  EXPECT_THROW(nlohmann::json::parse("[]").get<ServiceReplyA>(), JsonReadError);
}

} // namespace
} // namespace zelvor::test
