/*
 * Brings language codes to lower-case three-letter ISO 639-2 terminology codes: two-letter codes
 * map through TwoLetterCodes, bibliographic codes through BibliographicCodes, and any other
 * three-letter word is kept as it is. SameLanguage compares two codes after this normalisation,
 * and KnownLanguage also requires the result to appear in IsoLanguages, a space-separated list of
 * three-letter codes. All tables are constant and searched linearly.
 */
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

// Every ISO 639-2 code, terminology and bibliographic ("deu" and "ger"), in code order, as the
// iso-codes tables list them; the range qaa-qtz reserved for local use is left out.
constexpr std::string_view IsoLanguages =
    "aar abk ace ach ada ady afa afh afr ain aka akk alb ale alg alt amh ang anp apa "
    "ara arc arg arm arn arp art arw asm ast ath aus ava ave awa aym aze bad bai bak "
    "bal bam ban baq bas bat bej bel bem ben ber bho bih bik bin bis bla bnt bod bos "
    "bra bre btk bua bug bul bur byn cad cai car cat cau ceb cel ces cha chb che chg "
    "chi chk chm chn cho chp chr chu chv chy cmc cnr cop cor cos cpe cpf cpp cre crh "
    "crp csb cus cym cze dak dan dar day del den deu dgr din div doi dra dsb dua dum "
    "dut dyu dzo efi egy eka ell elx eng enm epo est eus ewe ewo fan fao fas fat fij "
    "fil fin fiu fon fra fre frm fro frr frs fry ful fur gaa gay gba gem geo ger gez "
    "gil gla gle glg glv gmh goh gon gor got grb grc gre grn gsw guj gwi hai hat hau "
    "haw heb her hil him hin hit hmn hmo hrv hsb hun hup hye iba ibo ice ido iii ijo "
    "iku ile ilo ina inc ind ine inh ipk ira iro isl ita jav jbo jpn jpr jrb kaa kab "
    "kac kal kam kan kar kas kat kau kaw kaz kbd kha khi khm kho kik kin kir kmb kok "
    "kom kon kor kos kpe krc krl kro kru kua kum kur kut lad lah lam lao lat lav lez "
    "lim lin lit lol loz ltz lua lub lug lui lun luo lus mac mad mag mah mai mak mal "
    "man mao map mar mas may mdf mdr men mga mic min mis mkd mkh mlg mlt mnc mni mno "
    "moh mon mos mri msa mul mun mus mwl mwr mya myn myv nah nai nap nau nav nbl nde "
    "ndo nds nep new nia nic niu nld nno nob nog non nor nqo nso nub nwc nya nym nyn "
    "nyo nzi oci oji ori orm osa oss ota oto paa pag pal pam pan pap pau peo per phi "
    "phn pli pol pon por pra pro pus que raj rap rar roa roh rom ron rum run rup rus "
    "sad sag sah sai sal sam san sas sat scn sco sel sem sga sgn shn sid sin sio sit "
    "sla slk slo slv sma sme smi smj smn smo sms sna snd snk sog som son sot spa sqi "
    "srd srn srp srr ssa ssw suk sun sus sux swa swe syc syr tah tai tam tat tel tem "
    "ter tet tgk tgl tha tib tig tir tiv tkl tlh tli tmh tog ton tpi tsi tsn tso tuk "
    "tum tup tur tut tvl twi tyv udm uga uig ukr umb und urd uzb vai ven vie vol vot "
    "wak wal war was wel wen wln wol xal xho yao yap yid yor ypk zap zbl zen zgh zha "
    "zho znd zul zun zxx zza ";

// Linear search; the first pair whose key matches gives its value, an empty view when none does.
template <size_t N>
std::string_view Lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                        std::string_view key) {
  for (const auto& [from, to] : table)
    if (from == key) return to;
  return {};
}

}  // namespace

std::string NormalizedLanguage(std::string_view code) {
  // Only two or three characters can be a code; "en-US" or "forced" give empty here.
  if (code.size() != 2 && code.size() != 3) return {};
  std::string lower;
  for (const char c : code) {
    // Any character that is not a letter makes the whole code empty; the cast to unsigned char
    // keeps std::isalpha and std::tolower defined for bytes above 127.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // A two-letter code must be in the table: "EN" gives "eng", while "xx" gives empty.
  if (lower.size() == 2) return std::string(Lookup(TwoLetterCodes, lower));
  // "GER" gives "deu"; a code not in the table, such as "eng" or a made-up "abc", is kept
  // lower-cased, which is why KnownLanguage checks the list as well.
  const std::string_view terminology = Lookup(BibliographicCodes, lower);
  return terminology.empty() ? lower : std::string(terminology);
}

// Two empty results never match, so "xx" is not the same language as "xx"; "fr" and "FRE" both
// normalise to "fra" and match.
bool SameLanguage(std::string_view a, std::string_view b) {
  const std::string first = NormalizedLanguage(a);
  return !first.empty() && first == NormalizedLanguage(b);
}

std::string KnownLanguage(std::string_view code) {
  const std::string normalized = NormalizedLanguage(code);
  // Normalisation gives either empty or three letters, so this only turns away empty.
  if (normalized.size() != 3) return {};
  // Each entry is three letters and a space, hence the stride of 4: offset 0 reads "aar", 4 reads
  // "abk"; the trailing space keeps the last entry on the same stride. A code normalised from a
  // bibliographic one, such as "mao" to "mri", is found under its terminology form.
  for (size_t at = 0; at + 3 <= IsoLanguages.size(); at += 4)
    if (IsoLanguages.substr(at, 3) == normalized) return normalized;
  return {};
}

}  // namespace mf
