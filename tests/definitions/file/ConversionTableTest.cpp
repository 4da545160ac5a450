#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "definitions/support/ShippedDefinitions.h"
#include "model/common/Cp1250.h"
#include "project/convert/ConversionRun.h"
#include "project/convert/ValueListType.h"
#include "project/editing/ModelEditing.h"
#include "support/project/ModelBuilder.h"

// Converting a model between every pair of the shipped definitions: the keys that number their
// rows, their foreign keys, the dates and times, the value lists.
namespace zentaro::testing {
namespace {

const int32_t kDefinitionIds[] = {kPostgresId, kMariaDbId, kSqliteId, kFirebirdId, kSqlServerId, kOracleId};

bool Contains(const std::string& text, const char* word) {
    return cp1250::UpperCase(text).find(word) != std::string::npos;
}

// What the database itself makes of the type text: a counter that fills the column on insert.
bool NumbersItsRows(const TTyp& type) {
    return Contains(type.PHNAME, "SERIAL") || Contains(type.PHNAME, "AUTO_INCREMENT") ||
           Contains(type.PHNAME, "AUTOINCREMENT") || Contains(type.PHNAME, "IDENTITY");
}

enum class Moment { kNone, kDate, kTime, kDateTime };

// Oracle's DATE holds a time of day as well.
Moment MomentOf(int32_t databaseId, const TTyp& type) {
    const std::string name = cp1250::UpperCase(TrimBlanks(type.PHNAME));
    if (name == "DATE") {
        return databaseId == kOracleId ? Moment::kDateTime : Moment::kDate;
    }
    if (name.rfind("TIME", 0) == 0 && name.rfind("TIMESTAMP", 0) != 0) {
        return Moment::kTime;
    }
    return Contains(name, "DATE") || Contains(name, "TIME") ? Moment::kDateTime : Moment::kNone;
}

bool KeepsMoment(Moment from, Moment to) {
    return from == to || (from != Moment::kNone && to == Moment::kDateTime);
}

// SQLite stores every integer type alike: a foreign key joins whatever integer its key is.
bool SqliteIntegers(int32_t databaseId, const TTyp* a, const TTyp* b) {
    return databaseId == kSqliteId && a != nullptr && b != nullptr && Contains(a->PHNAME, "INT") &&
           Contains(b->PHNAME, "INT");
}

struct Sized {
    int32_t type = 0;
    int32_t length = 0;
    int32_t scale = 0;
    bool operator==(const Sized&) const = default;
};

void PrintTo(const Sized& sized, std::ostream* out) {
    *out << "type " << sized.type << " (" << sized.length << "," << sized.scale << ")";
}

Sized SizeOf(const TAtribut& a) {
    return {a.DATATYPEID, a.LENGTH, a.DECIMAL};
}

std::string Describe(const TList_typ& types, const Sized& sized) {
    const TTyp* type = types.FindById(sized.type);
    return type == nullptr ? "type " + std::to_string(sized.type) : type->FormatType(sized.length, sized.scale);
}

const char kColours[] = "'red','dark green','it''s'";

// A model on one shipped definition: each type that stands for another in foreign keys as the key
// of a parent with a child that the model's own migration gives its foreign key, one column of
// every date and time type, and the value lists.
struct SourceModel {
    SourceModel(FakeGlobal& global, int32_t databaseId) : model(global), build(model) {
        model.SetDatabase(databaseId);
        model.ApplyDatabaseDefaults();
        const TList_typ& types = *model.DataTypes();
        TEntita& moments = build.Entity("Moments");
        TEntita& lists = build.Entity("Lists");
        for (const TTyp* type : types.Items()) {
            if (type->HasExportType()) {
                TEntita& parent = build.Entity("P" + std::to_string(type->ID));
                build.Key(parent, "Id", type->ID);
                build.Relation(parent, build.Entity("C" + std::to_string(type->ID)), TRelace::kNonIdentifying);
            }
            if (MomentOf(databaseId, *type) != Moment::kNone) {
                build.Attribute(moments, type->NAME, type->ID);
            }
            if (ValueListKindOf(*type) != ValueListKind::kNone) {
                build.Attribute(lists, type->NAME, type->ID).USERDATATYPE = kColours;
            }
        }
        CheckAllAttributes(model);
    }

    TProjekt model;
    ModelBuilder build;
};

class ConversionTable : public ::testing::Test {
protected:
    void SetUp() override { global_.LoadShippedDefinitions(); }

    // Every pair: the source model, the target and the converted model.
    template <class Check>
    void ForEachConversion(Check check) {
        for (const int32_t sourceId : kDefinitionIds) {
            SourceModel source(global_, sourceId);
            for (const int32_t targetId : kDefinitionIds) {
                ttyp_sady& target = global_.definitions.TypeSets.GetTypeSet(targetId);
                const std::unique_ptr<TProjekt> converted = ConvertModel(source.model, target, ConversionParts{});
                SCOPED_TRACE(source.model.TypeSet()->NAME + " -> " + target.NAME);
                check(source.model, target, *converted);
            }
        }
    }

private:
    FakeGlobal global_;
};

// The source's type of an attribute that the conversion copied under the same ID.
const TTyp& SourceType(const TProjekt& source, const TAtribut& converted) {
    return *source.DataTypes()->FindById(source.Attributes.FindById(converted.ID)->DATATYPEID);
}

TEST_F(ConversionTable, KeysStayCountersAndTheirForeignKeysJoinThem) {
    ForEachConversion([](const TProjekt& source, const ttyp_sady& target, TProjekt& converted) {
        const TList_typ& types = target.DataTypes;
        std::map<int32_t, Sized> foreignKeys;
        for (const TAtribut* a : converted.Attributes.Items()) {
            if (a->ATTRFKID != 0) {
                foreignKeys[a->ID] = SizeOf(*a);
            }
        }
        ASSERT_FALSE(foreignKeys.empty());
        // The target's own migration gives each foreign key the type its key takes there.
        CheckAllAttributes(converted);
        for (const auto& [id, convertedType] : foreignKeys) {
            const TAtribut& fk = *converted.Attributes.FindById(id);
            const TAtribut& key = *converted.Attributes.FindById(fk.ATTRFKID);
            const TTyp* keyType = types.FindById(key.DATATYPEID);
            ASSERT_NE(keyType, nullptr) << key.NAME;
            const std::string keyText = SourceType(source, key).NAME + " as " + keyType->NAME;
            EXPECT_EQ(NumbersItsRows(*keyType), NumbersItsRows(SourceType(source, key))) << keyText;
            if (!SqliteIntegers(target.ID, types.FindById(convertedType.type), types.FindById(fk.DATATYPEID))) {
                EXPECT_EQ(convertedType, SizeOf(fk))
                    << keyText << ": its foreign key became " << Describe(types, convertedType) << " instead of "
                    << Describe(types, SizeOf(fk));
            }
        }
    });
}

TEST_F(ConversionTable, DatesAndTimesKeepTheTimeOfDay) {
    ForEachConversion([](const TProjekt& source, const ttyp_sady& target, const TProjekt& converted) {
        int count = 0;
        for (const TAtribut* a : converted.Attributes.Items()) {
            const Moment from = MomentOf(source.DATABASEID, SourceType(source, *a));
            if (from == Moment::kNone || a->ATTRFKID != 0) {
                continue;
            }
            ++count;
            const TTyp* type = target.DataTypes.FindById(a->DATATYPEID);
            ASSERT_NE(type, nullptr) << a->NAME;
            EXPECT_TRUE(KeepsMoment(from, MomentOf(target.ID, *type))) << a->NAME << " became " << type->NAME;
        }
        EXPECT_GE(count, 3);
    });
}

// A list of values the target cannot declare becomes text as long as the longest value (all of
// them for a set) and, for a one-of list, a check on the values.
TEST_F(ConversionTable, ValueListsBecomeTextLongEnoughForTheirValues) {
    int lists = 0;
    ForEachConversion([&lists](const TProjekt& source, const ttyp_sady& target, const TProjekt& converted) {
        for (const TAtribut* a : converted.Attributes.Items()) {
            const ValueListKind kind = ValueListKindOf(SourceType(source, *a));
            if (kind == ValueListKind::kNone) {
                continue;
            }
            const TTyp* type = target.DataTypes.FindById(a->DATATYPEID);
            ASSERT_NE(type, nullptr) << a->NAME;
            if (source.DATABASEID == target.ID) {
                EXPECT_EQ(a->USERDATATYPE, kColours) << a->NAME;
                continue;
            }
            ++lists;
            EXPECT_TRUE(type->LLENGTH) << a->NAME << " became " << type->NAME;
            EXPECT_EQ(a->USERDATATYPE, "") << a->NAME;
            if (kind == ValueListKind::kOneOf) {
                EXPECT_EQ(a->LENGTH, 10) << a->NAME;  // dark green
                EXPECT_EQ(a->CHECK, std::string("%colname% IN (") + kColours + ")") << a->NAME;
            } else {
                EXPECT_EQ(a->LENGTH, 19) << a->NAME;  // red,dark green,it's
                EXPECT_EQ(a->CHECK, "") << a->NAME;
            }
        }
    });
    EXPECT_GE(lists, 2);
}

}  // namespace
}  // namespace zentaro::testing
