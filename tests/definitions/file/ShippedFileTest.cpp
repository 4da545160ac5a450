#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "definitions/support/ShippedDefinitions.h"
#include "model/common/Cp1250.h"
#include "model/common/Guid.h"
#include "model/vars/TListVars.h"
#include "model/vars/TVariable.h"
#include "project/definitions/SqlNames.h"

using namespace zentaro;
using namespace zentaro::testing;

namespace {

// Every capability the editors, the generator and the model check ask a definition for.
const char* const kCapabilityFlags[] = {
    "lIndexDescendSupp",
    "lAtrDefaultSupp",
    "lAtrCheckSupp",
    "lAtrNotNullSupp",
    "lAtrUniqueSupp",
    "lConstraintFkSupp",
    "lConstraintPkSupp",
    "lDomainSupp",
    "lDRISupp",
    "lIndexClusterSupp",
    "lIndexExprSupp",
    "lIndexFilterSupp",
    "lIndexItDescendSupp",
    "lIndexNameUnique",
    "lIndexStandSupp",
    "lIndexUniqueSupp",
    "lIndexCaseSensitiveSupp",
    "lPkNotNull",
    "lTriggerSupp",
    "lAtrCheckConstraintSupp",
    "lAtrDefaultConstraintSupp",
    "lAtrUniqueConstraintSupp",
    "lDriChildInsRestrictSupp",
    "lDriChildUpdRestrictSupp",
    "lDriParDelCascadeSupp",
    "lDriParDelRestrictSupp",
    "lDriParDelSetDefaultSupp",
    "lDriParDelSetNullSupp",
    "lDriParUpdCascadeSupp",
    "lDriParUpdRestrictSupp",
    "lDriParUpdSetDefaultSupp",
    "lDriParUpdSetNullSupp",
    "lAlterKeySupp",
    "lProceduresSupp",
    "lViewsSupp",
    "lRoleSupp",
    "lPermissRoleToObjectSupp",
    "lPermissUserToObjectSupp",
    "lPermissUserToRoleSupp",
    "lUserTypeAttrSupp",
    "lUserTypeDomainSupp",
    "lAlterKeyItDescendSupp",
    "lCardinalitySupp",
};

// The integrity defaults a new model takes; each has a capability of the same name plus "Supp".
const char* const kIntegrityDefaults[] = {
    "lDriParUpdRestrict", "lDriParUpdCascade", "lDriParUpdSetNull",    "lDriParUpdSetDefault", "lDriParDelRestrict",
    "lDriParDelCascade",  "lDriParDelSetNull", "lDriParDelSetDefault", "lDriChildInsRestrict", "lDriChildUpdRestrict",
};

const char* const kServerElements[] = {
    "NAME",
    "ID",
    "GUID",
    "TEMPLATES",
    "VARIABLES",
    "USEREDITS",
    "TYPELIST",
    "TEXTOBJECTTYPES",
    "DISABLED",
    "MAXLENGTHTABLENAME",
    "MAXLENGTHCOLNAME",
    "MAXLENGTHINDEXNAME",
    "DEFAULTCHAR",
    "INVALIDCHARACTERS",
    "DELIMCHARACTERSPARSER",
    "DELIMCHARACTERSSCRIPT",
    "DEFAULTFOREIGNKEYNAME",
    "DEFAULTTYPEID",
    "DESCRIPTION",
    "KEYWORDS",
};

const char* const kTypeElements[] = {
    "NAME",          "ID",          "GUID",       "PHNAME",         "LLENGTH",         "LDECIMAL",
    "MAXLENGTH",     "MINLENGTH",   "MAXDECIMAL", "MINDECIMAL",     "DEFAULTLENGTH",   "DEFAULTDECIMAL",
    "TRANSFORMCODE", "TRANSFORMTO", "EXPORTTO",   "EXPORTTOLENGTH", "EXPORTTODECIMAL",
};

// Stored variable lines as name -> raw values (a name may wrongly occur twice).
std::map<std::string, std::vector<std::string>> RawVariables(const ShippedDefinition& d) {
    std::map<std::string, std::vector<std::string>> raw;
    for (const std::string& line : d.variableLines) {
        std::string name, value;
        TVariable::SplitLine(line, name, value);
        raw[cp1250::UpperCase(name)].push_back(value);
    }
    return raw;
}

class ShippedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            file_ = LoadShippedFile();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    const ShippedFile& File() const { return file_; }

private:
    ShippedFile file_;
};

}  // namespace

TEST_F(ShippedFileTest, HoldsOneDefinitionPerSupportedDatabaseWithUniqueDeliveredIds) {
    EXPECT_FALSE(File().version.empty());
    std::set<int32_t> ids;
    for (const ShippedDefinition& d : File().definitions) {
        EXPECT_TRUE(ids.insert(d.id).second) << "duplicate id " << d.id;
        EXPECT_GT(d.id, 0) << d.name;
        EXPECT_LE(d.id, 4999) << d.name << ": ids above 4999 belong to definitions users made";
        EXPECT_FALSE(TrimBlanks(d.name).empty()) << d.id;
        EXPECT_EQ(d.disabled, "0") << d.name;
    }
    EXPECT_EQ(ids, (std::set<int32_t>{kPostgresId, kMariaDbId, kSqliteId, kFirebirdId, kSqlServerId, kOracleId,
                                      kInterbase4Id, kInterbase5Id, kInterbase6Dialect1Id, kInterbase6Dialect3Id,
                                      kParadoxId, kGenericAdoId, kSqlServer65Id, kSqlServer7Id, kSqlServer2000Id}));
}

// Written in the order the program writes a definition, so saving it back changes nothing.
TEST_F(ShippedFileTest, ElementsComeInTheWrittenOrder) {
    const std::vector<std::string> serverOrder(std::begin(kServerElements), std::end(kServerElements));
    const std::vector<std::string> typeOrder(std::begin(kTypeElements), std::end(kTypeElements));
    for (const ShippedDefinition& d : File().definitions) {
        EXPECT_EQ(d.elementNames, serverOrder) << d.name;
        for (const ShippedType& t : d.types) {
            EXPECT_EQ(t.elementNames, typeOrder) << d.name << " / " << t.name;
        }
    }
}

TEST_F(ShippedFileTest, GuidsAreValidAndUnique) {
    std::set<std::string> seen;
    auto check = [&](const std::string& guid, const std::string& owner) {
        EXPECT_TRUE(GuidFromString(guid).has_value()) << owner << ": " << guid;
        EXPECT_TRUE(seen.insert(cp1250::UpperCase(guid)).second) << owner << ": " << guid;
    };
    for (const ShippedDefinition& d : File().definitions) {
        check(d.guid, d.name);
        for (const ShippedType& t : d.types) {
            check(t.guid, d.name + " / " + t.name);
        }
        for (const ShippedTextObjectType& k : d.textObjectTypes) {
            check(k.guid, d.name + " / " + k.name);
        }
    }
}

TEST_F(ShippedFileTest, DataTypesAreConsistent) {
    for (const ShippedDefinition& d : File().definitions) {
        ASSERT_FALSE(d.types.empty()) << d.name;
        std::set<int32_t> ids;
        std::set<std::string> names;
        for (const ShippedType& t : d.types) {
            const std::string where = d.name + " / " + t.name;
            EXPECT_GT(t.id, 0) << where;
            EXPECT_TRUE(ids.insert(t.id).second) << where << ": duplicate id";
            EXPECT_TRUE(names.insert(cp1250::UpperCase(TrimBlanks(t.name))).second) << where << ": duplicate name";
            EXPECT_FALSE(TrimBlanks(t.phName).empty()) << where;
            // Every type with a scale takes a length too, so its text is "name(length,scale)".
            EXPECT_TRUE(t.hasLength || !t.hasScale) << where;
            if (t.hasLength) {
                EXPECT_LE(t.minLength, t.defaultLength) << where;
                EXPECT_LE(t.defaultLength, t.maxLength) << where;
            } else {
                EXPECT_EQ(t.maxLength, 0) << where;
                EXPECT_EQ(t.defaultLength, 0) << where;
            }
            if (t.hasScale) {
                EXPECT_LE(t.minScale, t.defaultScale) << where;
                EXPECT_LE(t.defaultScale, t.maxScale) << where;
            }
            if (t.exportTo != 0) {
                const TTyp* substitute = d.Types().FindById(t.exportTo);
                ASSERT_NE(substitute, nullptr) << where << ": EXPORTTO " << t.exportTo;
                EXPECT_NE(substitute->ID, t.id) << where;
                EXPECT_EQ(substitute->EXPORTTO, 0) << where << ": a substitute needs no substitute";
            }
        }
        const TTyp* defaultType = d.Types().FindById(d.defaultTypeId);
        ASSERT_NE(defaultType, nullptr) << d.name << ": DEFAULTTYPEID " << d.defaultTypeId;
    }
}

// Conversion, default conversion maps and cross-database paste look a type's TRANSFORMTO entries
// up in the target's TRANSFORMCODEs: every type must find a target in every definition, and a
// type converted within its own database must come back as a type of its own kind.
TEST_F(ShippedFileTest, EveryTransformListFindsATargetInEveryDefinition) {
    std::set<std::string> codes;
    for (const ShippedDefinition& d : File().definitions) {
        for (const ShippedType& t : d.types) {
            codes.insert(cp1250::UpperCase(TrimBlanks(t.transformCode)));
        }
    }
    for (const ShippedDefinition& source : File().definitions) {
        for (const ShippedType& t : source.types) {
            const std::string where = source.name + " / " + t.name;
            StringList entries;
            SplitSemicolonList(t.transformTo, entries);
            ASSERT_FALSE(entries.empty()) << where;
            EXPECT_EQ(entries[0], cp1250::UpperCase(TrimBlanks(t.transformCode))) << where;
            for (const std::string& entry : entries) {
                StringList parts;
                size_t start = 0;
                while (true) {
                    const size_t comma = entry.find(',', start);
                    parts.push_back(TrimBlanks(entry.substr(start, comma - start)));
                    if (comma == std::string::npos) {
                        break;
                    }
                    start = comma + 1;
                }
                EXPECT_TRUE(codes.count(parts[0])) << where << ": unknown code " << parts[0];
                EXPECT_LE(parts.size(), 3u) << where << ": " << entry;
                for (size_t i = 1; i < parts.size(); ++i) {
                    int32_t size = 0;
                    EXPECT_TRUE(TryStrToInt(parts[i], size)) << where << ": " << entry;
                }
            }
            for (const ShippedDefinition& target : File().definitions) {
                EXPECT_NE(target.Types().FindTransformTarget(t.transformTo), nullptr)
                    << where << " has no target in " << target.name;
            }
            const TTyp* self = source.Types().FindTransformTarget(t.transformTo);
            ASSERT_NE(self, nullptr) << where;
            EXPECT_EQ(self->TRANSFORMCODE, t.transformCode) << where;
        }
    }
}

TEST_F(ShippedFileTest, EveryCapabilityAndIntegrityDefaultIsAPlainBoolean) {
    for (const ShippedDefinition& d : File().definitions) {
        const auto raw = RawVariables(d);
        auto rawValue = [&](const std::string& name) -> std::string {
            const auto it = raw.find(cp1250::UpperCase(name));
            if (it == raw.end()) {
                return "<missing>";
            }
            return it->second.size() == 1 ? it->second[0] : "<" + std::to_string(it->second.size()) + " lines>";
        };
        // Values that are no flags: lengths, versions, the patterns of names the database makes and the
        // options it gives a sequence (a serial column's among them), the clauses it assumes in a
        // trigger's head.
        const std::set<std::string> lengths = {"CONSTRAINTLENGTH", "LATERNAMELENGTH"};
        const std::set<std::string> texts = {"SQLDIALECT",       "NAMELENGTHVERSION", "LATERNAMELENGTHVERSION",
                                             "DEFAULTPKNAME",    "DEFAULTCHECKNAME",  "DEFAULTUNIQUENAME",
                                             "SEQUENCEDEFAULTS", "SEQUENCEMAXIMA",    "TRIGGERDEFAULTS",
                                             "SERIALTYPES",      "SERIALSEQUENCENAME"};
        for (const auto& [name, values] : raw) {
            // An empty value is the default of a text that objects of the model may hold as their own
            // user variable (PostgreSQL's "Generated" of columns).
            int32_t length = 0;
            if (lengths.count(name) != 0) {
                EXPECT_TRUE(values.size() == 1 && TryStrToInt(values[0], length) && length > 0)
                    << d.name << ": " << name << " must be a length, once";
            } else if (texts.count(name) != 0) {
                EXPECT_TRUE(values.size() == 1 && !IsBlank(values[0]))
                    << d.name << ": " << name << " must be a text, once";
            } else {
                EXPECT_TRUE(values.size() == 1 && (values[0] == "0" || values[0] == "1" || values[0].empty()))
                    << d.name << ": " << name << " must be 1, 0 or empty, once";
            }
        }
        for (const char* flag : kCapabilityFlags) {
            const std::string value = rawValue(flag);
            EXPECT_TRUE(value == "0" || value == "1") << d.name << ": " << flag << " = " << value;
        }
        EXPECT_NE(rawValue("lIndexCaseSensitive"), "<missing>") << d.name;

        // Read the way the program reads them: a default may only choose the declarative form
        // where the database supports the action declaratively.
        TListVars vars;
        vars.SetLines(d.variableLines);
        for (const char* name : kIntegrityDefaults) {
            const std::string value = rawValue(name);
            EXPECT_TRUE(value == "0" || value == "1") << d.name << ": " << name << " = " << value;
            if (vars.GetBoolean(name)) {
                EXPECT_TRUE(vars.GetBoolean(std::string(name) + "Supp")) << d.name << ": " << name;
            }
        }
        // How names are written: a style the program knows, or none for a database without
        // delimited names.
        std::string style;
        if (vars.TryGetString("SqlDialect", style)) {
            EXPECT_NE(SqlNames::StyleNamed(style), SqlNames::Style::None) << d.name << ": SqlDialect " << style;
        } else {
            EXPECT_TRUE(d.name.rfind("Paradox", 0) == 0 || d.name.rfind("Generic", 0) == 0) << d.name;
        }
        int32_t constraintLength = 0;
        ASSERT_TRUE(vars.TryGetInteger("ConstraintLength", constraintLength)) << d.name;
        EXPECT_GT(constraintLength, 0) << d.name;
        EXPECT_LE(constraintLength, 65535) << d.name;
    }
}

TEST_F(ShippedFileTest, NameRulesLeaveRoomForNames) {
    for (const ShippedDefinition& d : File().definitions) {
        EXPECT_GT(d.maxLengthTableName, 0) << d.name;
        EXPECT_GT(d.maxLengthColName, 0) << d.name;
        EXPECT_GT(d.maxLengthIndexName, 0) << d.name;
        EXPECT_LE(d.maxLengthTableName, 65535) << d.name;
        ASSERT_EQ(d.defaultChar.size(), 1u) << d.name;
        EXPECT_EQ(d.invalidCharacters.find(d.defaultChar[0]), std::string::npos) << d.name;
        for (const char c : d.invalidCharacters) {
            EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ')
                << d.name << ": '" << c << "' would be replaced in ordinary names";
        }
        EXPECT_EQ(d.delimCharactersParser.substr(0, 1), "'") << d.name << ": string delimiter of templates";
        EXPECT_NE(d.defaultForeignKeyName.find("%childtablename%"), std::string::npos) << d.name;
        EXPECT_FALSE(TrimBlanks(d.description).empty()) << d.name;
    }
}

// Reserved words in upper case; words kept for type names only (PostgreSQL's) in lower case.
TEST_F(ShippedFileTest, KeywordsAreUniqueUpperOrLowerCaseWords) {
    for (const ShippedDefinition& d : File().definitions) {
        ASSERT_GT(d.keywords.size(), 50u) << d.name;
        std::set<std::string> seen;
        for (const std::string& word : d.keywords) {
            EXPECT_TRUE(word == cp1250::UpperCase(TrimBlanks(word)) || word == cp1250::LowerCase(TrimBlanks(word)))
                << d.name << ": " << word;
            EXPECT_EQ(word.find(' '), std::string::npos) << d.name << ": " << word;
            EXPECT_TRUE(seen.insert(word).second) << d.name << ": " << word << " twice";
        }
        for (const char* core : {"SELECT", "FROM", "WHERE", "TABLE", "CREATE", "NOT", "NULL", "ON"}) {
            EXPECT_TRUE(seen.count(core)) << d.name << " lacks " << core;
        }
    }
}

// Conversion keeps a text object when the target has a text-object type of the same name, so a
// concept carries one name (and, for readability, one number) in every definition.
TEST_F(ShippedFileTest, TextObjectTypesShareNamesAndNumbersAcrossDefinitions) {
    std::map<std::string, int32_t> numberOfName;
    std::map<int32_t, std::string> nameOfNumber;
    for (const ShippedDefinition& d : File().definitions) {
        std::set<int32_t> numbers;
        for (const ShippedTextObjectType& k : d.textObjectTypes) {
            const std::string where = d.name + " / " + k.name;
            EXPECT_TRUE(numbers.insert(k.number).second) << where << ": number used twice";
            EXPECT_EQ(k.id, k.number) << where;
            const std::string key = cp1250::UpperCase(TrimBlanks(k.name));
            const auto [byName, newName] = numberOfName.emplace(key, k.number);
            EXPECT_EQ(byName->second, k.number) << where;
            const auto [byNumber, newNumber] = nameOfNumber.emplace(k.number, key);
            EXPECT_EQ(byNumber->second, key) << where;
            const size_t placeholder = k.defaultName.find("%d");
            EXPECT_NE(placeholder, std::string::npos) << where;
            EXPECT_EQ(k.defaultName.find('%', placeholder + 1), std::string::npos) << where;
        }
    }
    for (const char* shared : {"SEQUENCE", "FUNCTION"}) {
        EXPECT_TRUE(numberOfName.count(shared)) << shared;
    }
}

// The InterBase reverse engineering writes these type ids; TIME exists in dialect 3 only.
TEST_F(ShippedFileTest, InterbaseDefinitionsHoldEveryTypeTheirReverseEngineeringWrites) {
    const int32_t kEveryVersion[] = {10, 20, 30, 40, 50, 60, 70, 76, 80, 90, 100, 200};
    for (const int32_t id : {kInterbase4Id, kInterbase5Id, kInterbase6Dialect1Id, kInterbase6Dialect3Id}) {
        const ShippedDefinition* d = File().FindDefinition(id);
        ASSERT_NE(d, nullptr) << id;
        for (const int32_t type : kEveryVersion) {
            EXPECT_NE(d->Types().FindById(type), nullptr) << d->name << ": type " << type;
        }
        EXPECT_EQ(d->Types().FindById(73) != nullptr, id == kInterbase6Dialect3Id) << d->name;
    }
}

// The types the Paradox run and the catalogue run write, each taking a length and a scale exactly
// where the run gives it one.
TEST_F(ShippedFileTest, ReverseEngineeringTargetsHoldTheTypesTheirRunsWrite) {
    struct Expected {
        int32_t definition;
        std::vector<int32_t> plain, withLength, withLengthAndScale;
    };
    const Expected targets[] = {
        {kParadoxId, {2, 4, 5, 6, 7, 8, 9, 11}, {1}, {10}},
        {kGenericAdoId, {2, 3, 4, 5, 11, 20, 72, 133, 134, 135, 201, 203, 205}, {8, 129, 200, 202, 204}, {14, 131}},
    };
    for (const Expected& target : targets) {
        const ShippedDefinition* d = File().FindDefinition(target.definition);
        ASSERT_NE(d, nullptr) << target.definition;
        const auto expect = [&](const std::vector<int32_t>& ids, bool length, bool scale) {
            for (const int32_t id : ids) {
                const TTyp* type = d->Types().FindById(id);
                ASSERT_NE(type, nullptr) << d->name << ": type " << id;
                EXPECT_EQ(type->LLENGTH, length) << d->name << ": type " << id;
                EXPECT_EQ(type->LDECIMAL, scale) << d->name << ": type " << id;
            }
        };
        expect(target.plain, false, false);
        expect(target.withLength, true, false);
        expect(target.withLengthAndScale, true, true);
    }
}

// The SQL Server reverse engineering writes these type ids; a version without the server type has
// no such id (its run writes char(10) instead), and the length and scale are where the run sets them.
TEST_F(ShippedFileTest, SqlServerDefinitionsHoldTheTypesOfTheirVersion) {
    struct Expected {
        int32_t definition;
        std::set<int32_t> plain;
    };
    const std::set<int32_t> withLength = {10, 20, 130, 140};
    const std::set<int32_t> withLengthAndScale = {90, 100};
    const std::set<int32_t> every65 = {30, 40, 45, 50, 60, 70, 80, 110, 120, 150, 160, 170, 180};
    std::set<int32_t> every7 = every65;
    every7.insert({115, 185});
    std::set<int32_t> every2000 = every7;
    every2000.insert({47, 190});
    const Expected targets[] = {{kSqlServer65Id, every65}, {kSqlServer7Id, every7}, {kSqlServer2000Id, every2000}};
    for (const Expected& target : targets) {
        const ShippedDefinition* d = File().FindDefinition(target.definition);
        ASSERT_NE(d, nullptr) << target.definition;
        std::set<int32_t> lengths = withLength;
        if (target.definition != kSqlServer65Id) {
            lengths.insert({15, 25});
        }
        for (const int32_t id : {10,  15,  20,  25,  30,  40,  45,  47,  50,  60,  70,  80, 90,
                                 100, 110, 115, 120, 130, 140, 150, 160, 170, 180, 185, 190}) {
            const bool expected = target.plain.count(id) || lengths.count(id) || withLengthAndScale.count(id);
            const TTyp* type = d->Types().FindById(id);
            ASSERT_EQ(type != nullptr, expected) << d->name << ": type " << id;
            if (type != nullptr) {
                EXPECT_EQ(type->LLENGTH, lengths.count(id) || withLengthAndScale.count(id)) << d->name << ": " << id;
                EXPECT_EQ(type->LDECIMAL, withLengthAndScale.count(id) == 1) << d->name << ": " << id;
            }
        }
        TListVars vars;
        vars.SetLines(d->variableLines);
        const bool is2000 = target.definition == kSqlServer2000Id;
        EXPECT_EQ(vars.GetBoolean("lDriParDelCascadeSupp"), is2000) << d->name;
        EXPECT_FALSE(vars.GetBoolean("lDriParDelSetNullSupp")) << d->name;
        EXPECT_TRUE(vars.GetBoolean("lDriParDelRestrict")) << d->name;
        EXPECT_EQ(vars.GetBoolean("lRoleSupp"), target.definition != kSqlServer65Id) << d->name;
        const std::set<std::string> keywords(d->keywords.begin(), d->keywords.end());
        EXPECT_EQ(keywords.count("FUNCTION"), is2000 ? 1u : 0u) << d->name;
        EXPECT_EQ(keywords.count("MERGE"), 0u) << d->name;
    }
}
