#include "component/LanguageCodes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace mf {

namespace {

// ISO 639-1 codes and their ISO 639-2 terminology codes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 60> TwoLetterCodes = {{
    {"ar", "ara"}, {"bg", "bul"}, {"bn", "ben"}, {"ca", "cat"}, {"cs", "ces"}, {"cy", "cym"}, {"da", "dan"},
    {"de", "deu"}, {"el", "ell"}, {"en", "eng"}, {"eo", "epo"}, {"es", "spa"}, {"et", "est"}, {"eu", "eus"},
    {"fa", "fas"}, {"fi", "fin"}, {"fr", "fra"}, {"ga", "gle"}, {"gl", "glg"}, {"he", "heb"}, {"hi", "hin"},
    {"hr", "hrv"}, {"hu", "hun"}, {"hy", "hye"}, {"id", "ind"}, {"is", "isl"}, {"it", "ita"}, {"ja", "jpn"},
    {"ka", "kat"}, {"kk", "kaz"}, {"ko", "kor"}, {"lt", "lit"}, {"lv", "lav"}, {"mk", "mkd"}, {"ms", "msa"},
    {"mt", "mlt"}, {"my", "mya"}, {"nb", "nob"}, {"nl", "nld"}, {"nn", "nno"}, {"no", "nor"}, {"pl", "pol"},
    {"pt", "por"}, {"ro", "ron"}, {"ru", "rus"}, {"sk", "slk"}, {"sl", "slv"}, {"sq", "sqi"}, {"sr", "srp"},
    {"sv", "swe"}, {"sw", "swa"}, {"ta", "tam"}, {"te", "tel"}, {"th", "tha"}, {"tl", "tgl"}, {"tr", "tur"},
    {"uk", "ukr"}, {"ur", "urd"}, {"vi", "vie"}, {"zh", "zho"},
}};

// The bibliographic ISO 639-2 codes that differ from the terminology ones.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> BibliographicCodes = {{
    {"alb", "sqi"}, {"arm", "hye"}, {"baq", "eus"}, {"bur", "mya"}, {"chi", "zho"}, {"cze", "ces"}, {"dut", "nld"},
    {"fre", "fra"}, {"geo", "kat"}, {"ger", "deu"}, {"gre", "ell"}, {"ice", "isl"}, {"mac", "mkd"}, {"mao", "mri"},
    {"may", "msa"}, {"per", "fas"}, {"rum", "ron"}, {"slo", "slk"}, {"tib", "bod"}, {"wel", "cym"},
}};

template <size_t N>
std::string_view Lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                        std::string_view key) {
  for (const auto& [from, to] : table)
    if (from == key) return to;
  return {};
}

}  // namespace

std::string NormalizedLanguage(std::string_view code) {
  if (code.size() != 2 && code.size() != 3) return {};
  std::string lower;
  for (const char c : code) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lower.size() == 2) return std::string(Lookup(TwoLetterCodes, lower));
  const std::string_view terminology = Lookup(BibliographicCodes, lower);
  return terminology.empty() ? lower : std::string(terminology);
}

bool SameLanguage(std::string_view a, std::string_view b) {
  const std::string first = NormalizedLanguage(a);
  return !first.empty() && first == NormalizedLanguage(b);
}

}  // namespace mf
