#include "shell/logic/config/LanguageList.h"

#include <algorithm>
#include <map>

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

const std::map<std::string, std::string>& KnownCodes() {
    static const std::map<std::string, std::string> codes = {
        {"ar_SA", "ARA"}, {"bg_BG", "BGR"}, {"ca_ES", "CAT"}, {"cs_CZ", "CSY"}, {"da_DK", "DAN"}, {"de_AT", "DEA"},
        {"de_CH", "DES"}, {"de_DE", "DEU"}, {"de_LI", "DEC"}, {"de_LU", "DEL"}, {"el_GR", "ELL"}, {"en_AU", "ENA"},
        {"en_CA", "ENC"}, {"en_GB", "ENG"}, {"en_IE", "ENI"}, {"en_IN", "ENN"}, {"en_NZ", "ENZ"}, {"en_US", "ENU"},
        {"en_ZA", "ENS"}, {"es_AR", "ESS"}, {"es_CL", "ESL"}, {"es_CO", "ESO"}, {"es_ES", "ESN"}, {"es_MX", "ESM"},
        {"et_EE", "ETI"}, {"eu_ES", "EUQ"}, {"fa_IR", "FAR"}, {"fi_FI", "FIN"}, {"fr_BE", "FRB"}, {"fr_CA", "FRC"},
        {"fr_CH", "FRS"}, {"fr_FR", "FRA"}, {"fr_LU", "FRL"}, {"he_IL", "HEB"}, {"hi_IN", "HIN"}, {"hr_HR", "HRV"},
        {"hu_HU", "HUN"}, {"id_ID", "IND"}, {"is_IS", "ISL"}, {"it_CH", "ITS"}, {"it_IT", "ITA"}, {"ja_JP", "JPN"},
        {"ko_KR", "KOR"}, {"lt_LT", "LTH"}, {"lv_LV", "LVI"}, {"nb_NO", "NOR"}, {"nl_BE", "NLB"}, {"nl_NL", "NLD"},
        {"nn_NO", "NON"}, {"pl_PL", "PLK"}, {"pt_BR", "PTB"}, {"pt_PT", "PTG"}, {"ro_RO", "ROM"}, {"ru_RU", "RUS"},
        {"sk_SK", "SKY"}, {"sl_SI", "SLV"}, {"sv_FI", "SVF"}, {"sv_SE", "SVE"}, {"th_TH", "THA"}, {"tr_TR", "TRK"},
        {"uk_UA", "UKR"}, {"vi_VN", "VIT"}, {"zh_CN", "CHS"}, {"zh_HK", "ZHH"}, {"zh_SG", "ZHI"}, {"zh_TW", "CHT"},
    };
    return codes;
}

}  // namespace

std::string LanguageCode(std::string_view language, std::string_view territory) {
    const std::string key = cp1250::LowerAscii(language) + "_" + cp1250::UpperAscii(territory);
    if (const auto found = KnownCodes().find(key); found != KnownCodes().end()) {
        return found->second;
    }
    std::string code = cp1250::UpperAscii(language.substr(0, 2));
    code += territory.empty() ? 'X' : static_cast<char>(cp1250::UpperAscii(territory.substr(0, 1))[0]);
    // A made-up code must not take the code of a language the table names.
    for (const auto& [pair, known] : KnownCodes()) {
        if (known == code) {
            return {};
        }
    }
    return code;
}

LanguageList::LanguageList(std::vector<LanguageEntry> systemLanguages, bool withIndependent) {
    std::stable_sort(systemLanguages.begin(), systemLanguages.end(),
                     [](const LanguageEntry& a, const LanguageEntry& b) {
                         return cp1250::LowerAscii(a.name) < cp1250::LowerAscii(b.name);
                     });
    if (withIndependent) {
        names_.push_back("Language independent");
        codes_.push_back("---");
        ids_.push_back(1);
    }
    for (const LanguageEntry& entry : systemLanguages) {
        bool repeated = false;
        for (size_t i = 0; i < names_.size() && !repeated; ++i) {
            repeated = names_[i] == entry.name && codes_[i] == entry.code;
        }
        if (!repeated) {
            names_.push_back(entry.name);
            codes_.push_back(entry.code);
            ids_.push_back(entry.id);
        }
    }
}

int LanguageList::IndexOfCode(std::string_view code) const {
    for (size_t i = 0; i < codes_.size(); ++i) {
        if (cp1250::SameTextAscii(codes_[i], code)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace zentaro
