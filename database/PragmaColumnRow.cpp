#include "database/PragmaColumnRow.h"

namespace zelvor::db {

void DescribeRecord(RecordBuilder<PragmaColumnRow>& record) {
  record.Column("cid", &PragmaColumnRow::Cid)
      .Column("name", &PragmaColumnRow::Name)
      .Column("type", &PragmaColumnRow::Type)
      .Column("notnull", &PragmaColumnRow::NotNull)
      .Column("dflt_value", &PragmaColumnRow::DefaultValue)
      .Column("pk", &PragmaColumnRow::Pk);
}

} // namespace zelvor::db
