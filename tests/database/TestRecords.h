#pragma once

#include "core/DateTime.h"
#include "database/RecordType.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelvor::test {

using zelvor::core::DateTime;
using zelvor::db::Bytes;
using zelvor::db::RecordBuilder;

enum class Colour { Red = 1, Green = 2, Blue = 7 };

// A typical stored record: numbered, looked up by key.
struct Person {
  std::int32_t Id = 0;
  std::string Name;
  std::optional<std::int32_t> Age;
  double Score = 0;
  std::optional<std::string> Key;
};
void DescribeRecord(RecordBuilder<Person>& r);

// One column of every supported type.
struct AllTypes {
  std::int32_t Id = 0;
  bool B = false;
  std::int8_t I8 = 0;
  std::uint8_t U8 = 0;
  std::int16_t I16 = 0;
  std::uint16_t U16 = 0;
  std::int32_t I32 = 0;
  std::uint32_t U32 = 0;
  std::int64_t I64 = 0;
  float F = 0;
  double D = 0;
  std::string S;
  DateTime Dt;
  Colour E = Colour::Red;
  Bytes Blob;
  std::optional<std::int32_t> OptI;
  std::optional<std::string> OptS;
  std::optional<Bytes> OptBlob;
  std::optional<double> OptD;
};
void DescribeRecord(RecordBuilder<AllTypes>& r);

// Markers and property kinds that the mapping treats specially.
class Marked {
public:
  std::int32_t Id = 0;
  std::string Title;
  std::int32_t Counter = 0; // auto-increment without key
  std::string Scratch;      // ignored
  std::string Nocase;       // collation
  std::string Empty;        // empty collation
  std::string Computed() const { return "computed:" + Title; }
  std::string Secret() const { return secret_; }

private:
  void SetSecret(std::string value) { secret_ = std::move(value); }
  std::string secret_;
  friend void DescribeRecord(RecordBuilder<Marked>& r);
};
void DescribeRecord(RecordBuilder<Marked>& r);

// A table without a key column.
struct Note {
  std::string Text;
};
void DescribeRecord(RecordBuilder<Note>& r);

// Two key columns: the later one is the table's key.
struct TwoKeys {
  std::int32_t First = 0;
  std::int32_t Second = 0;
  std::string Data;
};
void DescribeRecord(RecordBuilder<TwoKeys>& r);

// A column type the database layer does not store.
struct Unsupported {
  std::int32_t Id = 0;
  std::uint64_t Big = 0;
};
void DescribeRecord(RecordBuilder<Unsupported>& r);

// Only an auto-incremented key: inserted with default values.
struct Counter {
  std::int32_t Id = 0;
};
void DescribeRecord(RecordBuilder<Counter>& r);

// A 64-bit auto-incremented key.
struct Wide {
  std::int64_t Id = 0;
  std::string Name;
};
void DescribeRecord(RecordBuilder<Wide>& r);

// A key that is not auto-incremented, and an awkward table name.
struct Tagged {
  std::string Tag;
  std::int32_t Count = 0;
};
void DescribeRecord(RecordBuilder<Tagged>& r);

// Two versions of one table, for migration.
struct PlaceV1 {
  std::int32_t Id = 0;
  std::string Name;
  std::string Old;
};
void DescribeRecord(RecordBuilder<PlaceV1>& r);
struct PlaceV2 {
  std::int32_t Id = 0;
  std::string Name;
  std::optional<double> Lat;
  std::int32_t Rank = 0;
};
void DescribeRecord(RecordBuilder<PlaceV2>& r);
struct PlaceV3 {
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t Code = 0; // a second key cannot be added later
};
void DescribeRecord(RecordBuilder<PlaceV3>& r);

// A base record and a derived one that adds a column and overrides a marker.
struct BaseItem {
  virtual ~BaseItem() = default;
  std::int32_t Id = 0;
  std::string Label;
};
void DescribeRecord(RecordBuilder<BaseItem>& r);
struct DerivedItem : BaseItem {
  std::int32_t Extra = 0;
};
void DescribeRecord(RecordBuilder<DerivedItem>& r);

// A derived record that one test alone uses, and only through references to its base.
struct LoneDerived : BaseItem {
  std::string Note;
};
void DescribeRecord(RecordBuilder<LoneDerived>& r);

// Two types that declare the same names but differ in layout.
struct TwinA {
  std::int32_t Id = 0;
  std::string Text;
};
void DescribeRecord(RecordBuilder<TwinA>& r);
struct TwinB {
  std::int32_t Id = 0;
  double Number = 0;
};
void DescribeRecord(RecordBuilder<TwinB>& r);

namespace north {
struct Same {
  std::int32_t Id = 0;
  std::string North;
};
void DescribeRecord(RecordBuilder<Same>& r);
} // namespace north

namespace south {
struct Same {
  std::int32_t Id = 0;
  std::string South;
};
void DescribeRecord(RecordBuilder<Same>& r);
} // namespace south

} // namespace zelvor::test
