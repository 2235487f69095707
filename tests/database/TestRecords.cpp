/*
 * Maps the test records to database tables. Each DescribeRecord overload only chains calls on the
 * builder it receives, pairing a column name with a pointer to member and adding markers such as
 * Key or Indexed. An unqualified call finds the overload through the namespace of the record type,
 * so each one stays in the namespace of its struct. Several records call Names to take the same
 * table name as another, which lets tests meet one table with different layouts.
 */
#include "tests/database/TestRecords.h"

namespace zelvor::test {

using namespace zelvor::db;

void DescribeRecord(RecordBuilder<Person>& r) {
  r.Column("Id", &Person::Id, Key, AutoIncrement)
      .Column("Name", &Person::Name, MaxLength(32), Indexed)
      .Column("Age", &Person::Age)
      .Column("Score", &Person::Score)
      .Column("Key", &Person::Key);
}

// Every field of the struct has its line here. C++ cannot list members by itself, so a new field
// stays unmapped until it is named in this chain.
void DescribeRecord(RecordBuilder<AllTypes>& r) {
  r.Column("Id", &AllTypes::Id, Key, AutoIncrement)
      .Column("B", &AllTypes::B)
      .Column("I8", &AllTypes::I8)
      .Column("U8", &AllTypes::U8)
      .Column("I16", &AllTypes::I16)
      .Column("U16", &AllTypes::U16)
      .Column("I32", &AllTypes::I32)
      .Column("U32", &AllTypes::U32)
      .Column("I64", &AllTypes::I64)
      .Column("F", &AllTypes::F)
      .Column("D", &AllTypes::D)
      .Column("S", &AllTypes::S)
      .Column("Dt", &AllTypes::Dt)
      .Column("E", &AllTypes::E)
      .Column("Blob", &AllTypes::Blob)
      .Column("OptI", &AllTypes::OptI)
      .Column("OptS", &AllTypes::OptS)
      .Column("OptBlob", &AllTypes::OptBlob)
      .Column("OptD", &AllTypes::OptD);
}

// SetSecret is private, and only the friend declaration in the class lets its address be taken
// here. Title carries two MaxLength markers, 10 and then 99, so the order of the two arguments is
// part of the test data.
void DescribeRecord(RecordBuilder<Marked>& r) {
  r.Column("Id", &Marked::Id, Key, AutoIncrement)
      .Column("Title", &Marked::Title, MaxLength(10), MaxLength(99))
      .Column("Counter", &Marked::Counter, AutoIncrement)
      .Column("Scratch", &Marked::Scratch, Ignore)
      .Column("Nocase", &Marked::Nocase, Collation("NOCASE"))
      .Column("Empty", &Marked::Empty, Collation(""))
      .ReadOnly("Computed", &Marked::Computed)
      .Property("Secret", &Marked::Secret, &Marked::SetSecret);
}

void DescribeRecord(RecordBuilder<Note>& r) { r.Column("Text", &Note::Text); }

// Both columns are marked Key, so the order of the calls matters: Second comes later and is the
// one meant to end up as the table's key.
void DescribeRecord(RecordBuilder<TwoKeys>& r) {
  r.Column("First", &TwoKeys::First, Key)
      .Column("Second", &TwoKeys::Second, Key)
      .Column("Data", &TwoKeys::Data);
}

void DescribeRecord(RecordBuilder<Unsupported>& r) {
  r.Column("Id", &Unsupported::Id, Key, AutoIncrement).Column("Big", &Unsupported::Big);
}

void DescribeRecord(RecordBuilder<Counter>& r) { r.Column("Id", &Counter::Id, Key, AutoIncrement); }

void DescribeRecord(RecordBuilder<Wide>& r) {
  r.Column("Id", &Wide::Id, Key, AutoIncrement).Column("Name", &Wide::Name);
}

// The table name and the second column name each contain a double quote. Inside a quoted SQL
// identifier it has to be doubled, so Tag"ged is written "Tag""ged".
void DescribeRecord(RecordBuilder<Tagged>& r) {
  r.Names("Tag\"ged", "zelvor::test::Tagged")
      .Column("Tag", &Tagged::Tag, Key)
      .Column("Co\"unt", &Tagged::Count, Indexed);
}

void DescribeRecord(RecordBuilder<PlaceV1>& r) {
  r.Names("Place", "zelvor::test::PlaceV1")
      .Column("Id", &PlaceV1::Id, Key, AutoIncrement)
      .Column("Name", &PlaceV1::Name)
      .Column("Old", &PlaceV1::Old);
}

// Shares the table name Place with PlaceV1 but leaves out Old and adds Lat and Rank, the latter
// with an index.
void DescribeRecord(RecordBuilder<PlaceV2>& r) {
  r.Names("Place", "zelvor::test::PlaceV2")
      .Column("Id", &PlaceV2::Id, Key, AutoIncrement)
      .Column("Name", &PlaceV2::Name)
      .Column("Lat", &PlaceV2::Lat)
      .Column("Rank", &PlaceV2::Rank, Indexed);
}

// Here Id loses its key and Code carries it instead, still under the table name Place.
void DescribeRecord(RecordBuilder<PlaceV3>& r) {
  r.Names("Place", "zelvor::test::PlaceV3")
      .Column("Id", &PlaceV3::Id)
      .Column("Name", &PlaceV3::Name)
      .Column("Code", &PlaceV3::Code, Key);
}

void DescribeRecord(RecordBuilder<BaseItem>& r) {
  r.Column("Id", &BaseItem::Id, Key, AutoIncrement).Column("Label", &BaseItem::Label);
}

// Label is inherited, so &DerivedItem::Label points to the same field that the base description
// already maps. Naming it again adds the Indexed marker without a second field.
void DescribeRecord(RecordBuilder<DerivedItem>& r) {
  r.Base<BaseItem>()
      .Column("Label", &DerivedItem::Label, Indexed)
      .Column("Extra", &DerivedItem::Extra);
}

void DescribeRecord(RecordBuilder<LoneDerived>& r) {
  r.Base<BaseItem>().Column("Note", &LoneDerived::Note);
}

void DescribeRecord(RecordBuilder<TwinA>& r) {
  r.Names("Twin", "zelvor::test::Twin")
      .Column("Id", &TwinA::Id, Key, AutoIncrement)
      .Column("Text", &TwinA::Text);
}

// Both strings passed to Names equal those of TwinA, so the names cannot tell the two records
// apart; only the C++ type and the column Number instead of Text do.
void DescribeRecord(RecordBuilder<TwinB>& r) {
  r.Names("Twin", "zelvor::test::Twin")
      .Column("Id", &TwinB::Id, Key, AutoIncrement)
      .Column("Number", &TwinB::Number);
}

namespace north {
void DescribeRecord(RecordBuilder<Same>& r) {
  r.Column("Id", &Same::Id, Key, AutoIncrement).Column("North", &Same::North);
}
} // namespace north

namespace south {
void DescribeRecord(RecordBuilder<Same>& r) {
  r.Column("Id", &Same::Id, Key, AutoIncrement).Column("South", &Same::South);
}
} // namespace south

} // namespace zelvor::test
