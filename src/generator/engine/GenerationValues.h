#pragma once

#include <array>
#include <string>

#include "generator/engine/ReferentialRules.h"

namespace zentaro {

// The values the setters leave for the template variables. Each keeps what was set last until it
// is set again, also after the loop that set it.
struct GenerationValues {
    // Table; those after ENTNAME are made when first read (TemplateVariables::CompleteTableValues).
    std::string TABLENAME;
    std::string ENTNAME;
    std::string CONSTRAINTPKNAME;
    std::string USERTRIGGER;
    std::string TABLESTORAGE;
    std::string ENTDESCRIPTION;
    bool EXISTPK = false;
    // Per referential case: a relationship of the current table has it (as parent for the
    // parent cases, as child for the child cases), and one of those needs a trigger for it.
    ReferentialFlags tableCases{};
    ReferentialFlags tableTriggerMarks{};

    // Column; the dictionary-type loop shares DICTNAME, DEFAULTVALUE, CHECK, USERDATATYPE, TYPSQL
    // and the two ...EXIST flags. The column's type, default, check and constraint values (TYPE to
    // CONSTRAINTEXIST but NOTNULL and the two OVERRIDE flags) are made when first read: see
    // TemplateVariables::CompleteColumnValues.
    std::string ATRNAME;
    std::string COLNAME;
    std::string ATRDESCRIPTION;
    bool ATRISDICT = false;
    std::string DICTNAME;
    std::string TYPE;
    std::string TYPSQL;
    std::string LENGTH;
    std::string DECIMAL;
    std::string USERDATATYPE;
    bool NOTNULL = false;
    bool UNIQUEATR = false;
    bool OVERRIDECHECK = false;
    bool OVERRIDEDEFAULT = false;
    std::string CHECK;
    std::string DEFAULTVALUE;
    std::string DEF;
    std::string DEF2;
    std::string CONSTRAINT;
    std::string CONSTRAINTDEFAULT;
    std::string CONSTRAINTATRUNIQUE;
    bool CHECKEXIST = false;
    bool DEFAULTEXIST = false;
    bool DEFEXIST = false;
    bool DEF2EXIST = false;
    bool CONSTRAINTEXIST = false;
    std::string PKPARENTNAME;
    std::string PKCHILDNAME;
    std::string PKCHILDDEFAULTVALUE;
    std::string DICTDESCRIPTION;
    std::string DEFDICT;
    std::string DEF2DICT;

    // Index and alternate key.
    std::string INDEXNAME;
    std::string INDEXEXPR;
    bool LINDEXEXPR = false;
    std::string INDEXFILTER;
    bool UNIQUE = false;
    bool CLUSTERED = false;
    bool DESC = false;
    std::string INDEXSTORAGE;
    bool INDEXCOLDESC = false;
    std::string ALTERKEYNAME;
    std::string ALTERKEYCONSTRAINTNAME;
    std::string ALTERKEYKEYS;
    bool ALTERKEYCOLDESC = false;

    // Relationship.
    std::string RELNAME;
    std::string FRELNAME;
    std::string RELDESCRIPTION;
    double CARDINALITY = 0;
    std::string PARENTTABLENAME;
    std::string CHILDTABLENAME;
    std::string PARENTKEYS;
    std::string CHILDKEYS;
    // The actions of the relationship: parent update, parent delete, child insert, child update.
    std::array<int, 4> actions{};
    ReferentialState referential;

    // Triggers, procedures, views and text objects.
    std::string TRIGGERNAME;
    std::string TRIGGER;
    std::string PROCEDURENAME;
    std::string PROCEDURE;
    std::string VIEWNAME;
    std::string VIEW;
    // The name each one's text makes (CreatedNameOf), which drops and grants name.
    std::string TRIGGERCREATEDNAME;
    std::string PROCEDURECREATEDNAME;
    std::string VIEWCREATEDNAME;
    std::string TEXTOBJECTNAME;
    std::string TEXTOBJECT;

    // Roles, users and permissions.
    std::string ROLENAME;
    std::string USERNAME;
    std::string USERORROLENAME;
    bool LROLE = false;
    bool LUSER = false;
    bool LPERMISSSELECT = false;
    bool LPERMISSINSERT = false;
    bool LPERMISSUPDATE = false;
    bool LPERMISSDELETE = false;
    bool LPERMISSEXEC = false;
    bool LPERMISSDRI = false;
    bool LUSERROLEUSER = false;
};

}  // namespace zentaro
