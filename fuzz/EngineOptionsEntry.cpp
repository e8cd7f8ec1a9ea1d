#include "FuzzEntries.h"
#include "FuzzFields.h"
#include "FuzzSupport.h"
#include "engine/FFmpeg.h"

namespace mffuzz {

void FuzzEngineOptions(const uint8_t* data, size_t size) {
  LoadCodecLibrariesOnce();
  TFieldReader fields(data, size);
  std::vector<std::pair<std::string, std::string>> options;
  while (!fields.AtEnd()) {
    std::string name = fields.Next().value_or("");
    options.emplace_back(std::move(name), fields.Next().value_or(""));
  }
  mf::TCustomFFmpeg engine;
  engine.ResetOptions();
  // Each option on the state the ones before left, failed ones included, as a record's
  // option lines meet it.
  for (const auto& option : WithoutModuleLoading(std::move(options)))
    ExpectWordedFailure([&] { engine.SetOption(option.first, option.second); });
  engine.ResetOptions();
}

}  // namespace mffuzz
