// libFuzzer entry: reads any byte string as SAT text, writes the bodies
// read and reads them again (sat_roundtrip_check.h): the second read must
// give the bodies of the first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sat_roundtrip_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string failure =
      acis::checkRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!failure.empty()) {
    std::fprintf(stderr, "SAT round trip failed: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
