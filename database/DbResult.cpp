/*
 * Finds the symbolic name of a database result code by a linear search through a constant table.
 */
#include "database/DbResult.h"

#include <array>
#include <string_view>
#include <utility>

namespace zelvor::db {

std::string DbResultName(std::int32_t result) {
  static constexpr std::array<std::pair<std::int32_t, std::string_view>, 31> names{{
      {0, "Ok"},        {1, "Error"},    {2, "Internal"},  {3, "Perm"},     {4, "Abort"},
      {5, "Busy"},      {6, "Locked"},   {7, "NoMem"},     {8, "ReadOnly"}, {9, "Interrupt"},
      {10, "IoErr"},    {11, "Corrupt"}, {12, "NotFound"}, {13, "Full"},    {14, "CantOpen"},
      {15, "Protocol"}, {16, "Empty"},   {17, "Schema"},   {18, "TooBig"},  {19, "Constraint"},
      {20, "Mismatch"}, {21, "Misuse"},  {22, "NoLfs"},    {23, "Auth"},    {24, "Format"},
      {25, "Range"},    {26, "NotADb"},  {27, "Notice"},   {28, "Warning"}, {100, "Row"},
      {101, "Done"},
  }};
  // Compared by value, since the codes jump from 28 to 100 and cannot serve as indexes. An
  // extended code such as 2067 matches no entry and comes back as "2067".
  for (const auto& [code, name] : names) {
    if (code == result) {
      return std::string(name);
    }
  }
  return std::to_string(result);
}

} // namespace zelvor::db
