#pragma once

namespace zentaro {

// What a generation job asks for: the options of the generation dialog (true: the box is ticked)
// and, per referential action, whether it is generated declaratively (true) or by trigger. Left
// alone everything is false, every action by trigger: what the one-shot generation wants.
struct GenerationOptions {
    bool LTABLEGENER = false;
    bool LDROPTABLEGENER = false;
    bool LPKGENER = false;
    bool LINDEXGENER = false;
    bool LDROPINDEXGENER = false;
    bool LREFINTEGGENER = false;
    bool LTRIGGERSGENER = false;
    bool LDROPTRIGGERGENER = false;
    bool LTRIGGERSUSERGENER = false;
    bool LDROPTRIGGERSLISTGENER = false;
    bool LDOMAINGENER = false;
    bool LDROPDOMAINGENER = false;
    bool LALTERKEYSGENER = false;
    bool LPROCEDURESGENER = false;
    bool LDROPPROCEDURESGENER = false;
    bool LVIEWSGENER = false;
    bool LDROPVIEWSGENER = false;
    bool LROLEGENER = false;
    bool LROLEPERMISSGENER = false;
    bool LUSERPERMISSGENER = false;
    bool LUSERTOROLEGENER = false;
    bool LBEFORESCRIPT = false;
    bool LAFTERSCRIPT = false;
    bool LPKASCONSTRAINT = false;
    bool LFKASCONSTRAINT = false;
    bool LENTITYOTHERS = false;
    // "User-defined datatypes as domains": a column of a dictionary type is a domain (ATRISDICT).
    bool LDICTASDOMAINS = false;

    bool LPARUPDRESTDEKL = false;
    bool LPARUPDCASCDEKL = false;
    bool LPARUPDSETNULLDEKL = false;
    bool LPARUPDSETDEFAULTDEKL = false;
    bool LPARDELRESTDEKL = false;
    bool LPARDELCASCDEKL = false;
    bool LPARDELSETNULLDEKL = false;
    bool LPARDELSETDEFAULTDEKL = false;
    bool LCHILDINSRESTDEKL = false;
    bool LCHILDUPDRESTDEKL = false;

    // Derived from the defaults above.
    bool AnyUpdateDeclarative() const {
        return LPARUPDRESTDEKL || LPARUPDCASCDEKL || LPARUPDSETNULLDEKL || LPARUPDSETDEFAULTDEKL || LCHILDUPDRESTDEKL;
    }
    bool AnyUpdateTrigger() const {
        return !(LPARUPDRESTDEKL && LPARUPDCASCDEKL && LPARUPDSETNULLDEKL && LPARUPDSETDEFAULTDEKL &&
                 LCHILDUPDRESTDEKL);
    }
    bool AnyDeleteTrigger() const {
        return !(LPARDELRESTDEKL && LPARDELCASCDEKL && LPARDELSETNULLDEKL && LPARDELSETDEFAULTDEKL);
    }
    bool InsertTrigger() const { return !LCHILDINSRESTDEKL; }
};

}  // namespace zentaro
