// One libFuzzer program: MF_FUZZ_ENTRY names the entry of FuzzEntries.h it runs.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mffuzz::MF_FUZZ_ENTRY(data, size);
  return 0;
}
