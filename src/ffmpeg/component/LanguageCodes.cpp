#include "component/LanguageCodes.h"

#include "binding/TextCase.h"

namespace mf {

namespace {

// ISO 639-1 codes, each followed by its ISO 639-2 terminology code ("aaaar": "aa" is "aar"),
// in code order, as the iso-codes tables list them.
constexpr std::string_view TwoLetterCodes =
    "aaaar ababk aeave afafr akaka amamh anarg arara asasm avava ayaym azaze babak bebel "
    "bgbul bhbih bibis bmbam bnben bobod brbre bsbos cacat ceche chcha cocos crcre csces "
    "cuchu cvchv cycym dadan dedeu dvdiv dzdzo eeewe elell eneng eoepo esspa etest eueus "
    "fafas ffful fifin fjfij fofao frfra fyfry gagle gdgla glglg gngrn guguj gvglv hahau "
    "heheb hihin hohmo hrhrv hthat huhun hyhye hzher iaina idind ieile igibo iiiii ikipk "
    "ioido isisl itita iuiku jajpn jvjav kakat kgkon kikik kjkua kkkaz klkal kmkhm knkan "
    "kokor krkau kskas kukur kvkom kwcor kykir lalat lbltz lglug lilim lnlin lolao ltlit "
    "lulub lvlav mgmlg mhmah mimri mkmkd mlmal mnmon mrmar msmsa mtmlt mymya nanau nbnob "
    "ndnde nenep ngndo nlnld nnnno nonor nrnbl nvnav nynya ococi ojoji omorm orori ososs "
    "papan pipli plpol pspus ptpor quque rmroh rnrun roron rurus rwkin sasan scsrd sdsnd "
    "sesme sgsag sisin skslk slslv smsmo snsna sosom sqsqi srsrp ssssw stsot susun svswe "
    "swswa tatam tetel tgtgk ththa titir tktuk tltgl tntsn toton trtur tstso tttat twtwi "
    "tytah uguig ukukr ururd uzuzb veven vivie vovol wawln wowol xhxho yiyid yoyor zazha "
    "zhzho zuzul ";

// Every ISO 639-2 code, terminology and bibliographic ("deu" and "ger"), in code order; the
// reserved local range qaa-qtz is left out.
constexpr std::string_view ThreeLetterCodes =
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

// Whether the table of space-separated records holds one that starts with key.
std::string_view FindRecord(std::string_view table, std::string_view key, size_t recordLength) {
  for (size_t at = 0; at + recordLength <= table.size(); at += recordLength + 1)
    if (table.substr(at, key.size()) == key) return table.substr(at, recordLength);
  return {};
}

bool AllLetters(std::string_view text) {
  for (const char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

}  // namespace

std::string IsoLanguageCode(std::string_view code) {
  if ((code.size() != 2 && code.size() != 3) || !AllLetters(code)) return "";
  const std::string lower = AsciiLowerCase(code);
  if (lower.size() == 2) {
    const std::string_view record = FindRecord(TwoLetterCodes, lower, 5);
    return record.empty() ? "" : std::string(record.substr(2));
  }
  return FindRecord(ThreeLetterCodes, lower, 3).empty() ? "" : lower;
}

}  // namespace mf
