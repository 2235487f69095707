// The libFuzzer entry of a fuzzer built from one target file.
#include "tests/fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zelvor::test::Target target = zelvor::test::Targets().begin()->second;
  target(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
