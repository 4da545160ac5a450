/*
 * Reads the system tables of an InterBase-family database into the record lists of a tRevInterb.
 * LoadCatalog empties the engine and starts one CatalogLoad, whose Run sends a fixed series of
 * statements. Query walks a cursor and shows the current row as a CatalogRow to a lambda, which
 * appends a record with Add and fills its fields. Array bounds and generator values are put into
 * records loaded earlier, so their queries must stay behind those of Fields and Generators. The
 * reader kind decides on trimming, on how views are recognised and on whether roles are read.
 */
#include "reveng/engines/interbase/InterbaseCatalog.h"

#include <cstdlib>
#include <memory>
#include <variant>

#include "model/common/Text.h"
#include "reveng/access/AccessError.h"
#include "reveng/access/DbCursor.h"
#include "reveng/engines/interbase/TRevInterb.h"

namespace zentaro::interbase {

namespace {

// Check constraints are kept as triggers of their own system flag (3 on newer servers); they are
// read with the others so that the checks find their text.
const char* const kTriggersSql =
    "select * \nfrom rdb$triggers\n"
    "where (rdb$system_flag = 0) or (rdb$system_flag is null) or (rdb$system_flag = 3)\n"
    "order by rdb$relation_name, rdb$trigger_sequence, rdb$trigger_name";

// The current row of one query, read by column name.
class CatalogRow {
public:
    // Keeps a reference to the cursor and copies nothing, so one object serves all rows and always
    // shows the row the cursor stands on. It must not outlive the cursor.
    CatalogRow(const access::DbCursor& cursor, bool trim) : cursor_(cursor), trim_(trim) {}

    // A source text with its line ends as LF alone. A script with CR LF line ends leaves CR LF LF
    // in the catalogue when isql ran it: one line end too.
    std::string Source(const char* column) const {
        const std::string text = Text(column);
        std::string source;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r') {
                source += text[i];
                continue;
            }
            // A CR becomes one LF and swallows up to two LFs after it. "A", CR LF LF, "B"
            // therefore becomes two lines without a gap, while CR LF CR LF stays two line ends,
            // because the second CR stops the swallowing. A lone CR counts as a line end as well.
            source += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
            }
        }
        return source;
    }

    // Gives an empty string for a column the result does not have, for NULL and for a value that
    // is not text. This lets the same code read servers whose system tables lack some columns.
    std::string Text(const char* column) const {
        const access::DbValue* value = Find(column);
        if (value == nullptr || !std::holds_alternative<std::string>(*value)) {
            return {};
        }
        const std::string& text = std::get<std::string>(*value);
        return trim_ ? TrimBlanks(text) : text;
    }
    // Untrimmed, whatever the reader.
    std::string RawText(const char* column) const {
        const access::DbValue* value = Find(column);
        return value != nullptr && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                               : std::string();
    }
    // A whole number given as such or as text; 0 for anything else.
    int64_t Int64(const char* column) const {
        const access::DbValue* value = Find(column);
        if (value == nullptr) {
            return 0;
        }
        if (const auto* number = std::get_if<int64_t>(value)) {
            return *number;
        }
        if (const auto* text = std::get_if<std::string>(value)) {
            // strtoll reads the leading digits and ignores the rest: "12 x" gives 12, and text
            // without digits gives 0.
            return std::strtoll(TrimBlanks(*text).c_str(), nullptr, 10);
        }
        return 0;
    }
    // Like Int64 but for 32 bits, and a boolean counts as 1 or 0. A 64-bit number is narrowed
    // without a range check, so columns that may hold large values are read with Int64.
    int32_t Int(const char* column) const {
        const access::DbValue* value = Find(column);
        if (value == nullptr) {
            return 0;
        }
        if (const auto* number = std::get_if<int64_t>(value)) {
            return static_cast<int32_t>(*number);
        }
        if (const auto* text = std::get_if<std::string>(value)) {
            return StrToIntSafe(TrimBlanks(*text));
        }
        if (const auto* flag = std::get_if<bool>(value)) {
            return *flag ? 1 : 0;
        }
        return 0;
    }

private:
    // A null pointer means that the result has no such column, which the readers above turn into
    // empty text or 0. The pointer refers to the cursor's current row and is used up before the
    // cursor moves.
    const access::DbValue* Find(const char* column) const {
        const int index = cursor_.FindColumn(column);
        return index < 0 ? nullptr : &cursor_.Value(static_cast<size_t>(index));
    }

    const access::DbCursor& cursor_;
    bool trim_;
};

// One run of the catalogue reading. It owns none of what it works with: link, engine and callback
// are references that must stay valid until Run returns.
class CatalogLoad {
public:
    CatalogLoad(access::DbLink& link, tRevInterb& engine, CatalogReader reader,
                const std::function<void()>& processEvents)
        : link_(link), engine_(engine), reader_(reader), processEvents_(processEvents) {}

    // Runs the statement and hands every row to read, which appends its record.
    template <class Read>
    void Query(const char* sql, bool pump, Read read) {
        std::unique_ptr<access::DbCursor> cursor = link_.NewCursor();
        cursor->Open(sql);
        // Only the native reader has its text trimmed here; for the other, the places that need
        // trimmed text call TrimBlanks themselves.
        const CatalogRow row(*cursor, reader_ == CatalogReader::Native);
        while (!cursor->Eof()) {
            read(row);
            cursor->Next();
            // With pump set, the callback runs after each row, so a long catalogue does not hold
            // up the caller's event handling. An empty callback is allowed.
            if (pump && processEvents_) {
                processEvents_();
            }
        }
        cursor->Close();
    }

    // Creates the record, gives it to the list, which owns it, and returns a reference for the
    // caller to fill in. The text is the name under which the list shows the record; it stays
    // empty where none is passed.
    template <class R>
    R& Add(TRVList& list, std::string text = {}) {
        return list.Add(std::make_unique<R>(), std::move(text));
    }

    void Run();

private:
    access::DbLink& link_;
    tRevInterb& engine_;
    CatalogReader reader_;
    const std::function<void()>& processEvents_;
};

// The lists are filled one statement after another on the same link. An exception leaves this
// method with some lists filled, and LoadCatalog then empties them.
void CatalogLoad::Run() {
    tRevInterb& e = engine_;
    const bool native = reader_ == CatalogReader::Native;
    Query(
        "select * \nfrom rdb$relations\nwhere rdb$system_flag = 0 or\nrdb$system_flag is null\n"
        "order by rdb$relation_name",
        true, [&](const CatalogRow& row) {
            // The source text decides between table and view. For the native reader it is trimmed,
            // so a source of blanks only means a table; for the other reader any character at all
            // makes the row a view.
            const std::string source = native ? row.Source("RDB$VIEW_SOURCE") : row.RawText("RDB$VIEW_SOURCE");
            Relation& relation =
                source.empty() ? Add<Relation>(e.Relations, row.Text("RDB$RELATION_NAME")) : Add<View>(e.Views);
            relation.relationId = row.Int("RDB$RELATION_ID");
            relation.relationName = row.Text("RDB$RELATION_NAME");
            relation.description = row.Source("RDB$DESCRIPTION");
            if (!source.empty()) {
                // The cast is valid only because the same test on source chose Add<View> above.
                // Both conditions have to change together.
                static_cast<View&>(relation).viewSource = row.Source("RDB$VIEW_SOURCE");
            }
        });
    // RawText never trims, so the padding of the name is removed here for both readers.
    Query("select rdb$character_set_name from rdb$database", false,
          [&](const CatalogRow& row) { e.DatabaseCharacterSet = TrimBlanks(row.RawText("RDB$CHARACTER_SET_NAME")); });
    Query(
        "select * from rdb$relation_fields\nwhere rdb$system_flag = 0\n"
        "order by rdb$relation_name,rdb$field_position",
        true, [&](const CatalogRow& row) {
            auto& f = Add<RelationField>(e.RelationFields, row.Text("RDB$FIELD_NAME"));
            f.fieldName = row.Text("RDB$FIELD_NAME");
            f.relationName = row.Text("RDB$RELATION_NAME");
            f.fieldSource = row.Text("RDB$FIELD_SOURCE");
            f.updateFlag = row.Int("RDB$UPDATE_FLAG");
            // NULL reads as 0, so a column without the NOT NULL mark and one with an explicit 0
            // look the same.
            f.nullFlag = row.Int("RDB$NULL_FLAG");
            f.defaultSource = row.Text("RDB$DEFAULT_SOURCE");
            f.collationId = row.Int("RDB$COLLATION_ID");
            f.description = row.Source("RDB$DESCRIPTION");
            f.identity = !row.Text("RDB$GENERATOR_NAME").empty();  // its identity's generator
        });
    // The precision is read only for server types from kDialect1 upward; below that it stays 0,
    // whatever the row holds.
    const bool withPrecision = e.InterbaseType >= tRevInterb::kDialect1;
    Query("select * from rdb$fields\nwhere rdb$system_flag = 0\norder by rdb$field_name", true,
          [&](const CatalogRow& row) {
              auto& f = Add<Field>(e.Fields, row.Text("RDB$FIELD_NAME"));
              f.fieldName = row.Text("RDB$FIELD_NAME");
              f.validationSource = row.Text("RDB$VALIDATION_SOURCE");
              f.computedSource = row.Text("RDB$COMPUTED_SOURCE");
              f.defaultSource = row.Text("RDB$DEFAULT_SOURCE");
              f.fieldLength = row.Int("RDB$FIELD_LENGTH");
              f.fieldScale = row.Int("RDB$FIELD_SCALE");
              f.fieldType = row.Int("RDB$FIELD_TYPE");
              f.fieldSubType = row.Int("RDB$FIELD_SUB_TYPE");
              f.fieldPrecision = withPrecision ? row.Int("RDB$FIELD_PRECISION") : 0;
              f.segmentLength = row.Int("RDB$SEGMENT_LENGTH");
              f.nullFlag = row.Int("RDB$NULL_FLAG");
              f.characterLength = row.Int("RDB$CHARACTER_LENGTH");
              f.collationId = row.Int("RDB$COLLATION_ID");
              f.characterSetId = row.Int("RDB$CHARACTER_SET_ID");
              f.description = row.Source("RDB$DESCRIPTION");
          });
    Query("select * from rdb$field_dimensions\norder by rdb$field_name, rdb$dimension", true,
          [&](const CatalogRow& row) {
              const std::string name = row.Text("RDB$FIELD_NAME");
              const int64_t lower = row.Int64("RDB$LOWER_BOUND");
              const int64_t upper = row.Int64("RDB$UPPER_BOUND");
              // A lower bound of 1 is the default and is left out: 1 to 10 gives "10", 0 to 5
              // gives "0:5".
              const std::string bound =
                  lower == 1 ? std::to_string(upper) : std::to_string(lower) + ":" + std::to_string(upper);
              // Appends the dimension to the matching field. The rows come ordered by dimension,
              // so an array with the two ranges above ends as "10, 0:5". Dimensions whose field is
              // not in the list, such as those of system fields, are dropped.
              for (int i = 0; i < e.Fields.Count(); ++i) {
                  auto& f = e.Fields.As<Field>(i);
                  if (SameTextTrim(f.fieldName, name)) {
                      f.bounds += (f.bounds.empty() ? "" : ", ") + bound;
                  }
              }
          });
    // Holds the constraints of all kinds; constraintType tells them apart. The index name leads to
    // the segments that give the key columns.
    Query("Select * from Rdb$Relation_Constraints\norder by Rdb$Constraint_Name", true, [&](const CatalogRow& row) {
        auto& c = Add<RelationConstraint>(e.RelationConstraints, row.Text("RDB$CONSTRAINT_NAME"));
        c.constraintName = row.Text("RDB$CONSTRAINT_NAME");
        c.constraintType = row.Text("RDB$CONSTRAINT_TYPE");
        c.relationName = row.Text("RDB$RELATION_NAME");
        c.indexName = row.Text("RDB$INDEX_NAME");
    });
    // Adds what a foreign key has beyond its general constraint record: the key constraint it
    // refers to and its update and delete rules. The constraint name links the two records.
    Query("select * from rdb$Ref_Constraints\norder by rdb$constraint_name", true, [&](const CatalogRow& row) {
        auto& r = Add<RefConstraint>(e.RefConstraints);
        r.constraintName = row.Text("RDB$CONSTRAINT_NAME");
        r.constNameUq = row.Text("RDB$CONST_NAME_UQ");
        r.updateRule = row.Text("RDB$UPDATE_RULE");
        r.deleteRule = row.Text("RDB$DELETE_RULE");
    });
    // The order by position puts the columns of an index one after another in key order. Segments
    // of system indexes come along too, as the statement has no filter on the system flag.
    Query("select *\nfrom rdb$index_segments\norder by rdb$index_name,rdb$field_position", true,
          [&](const CatalogRow& row) {
              auto& s = Add<IndexSegment>(e.IndexSegments);
              s.indexName = row.Text("RDB$INDEX_NAME");
              s.fieldName = row.Text("RDB$FIELD_NAME");
              s.fieldPosition = row.Int("RDB$FIELD_POSITION");
          });
    Query("select * from rdb$indices\nwhere rdb$system_flag = 0 or rdb$system_flag is null\norder by rdb$index_name",
          true, [&](const CatalogRow& row) {
              auto& i = Add<Index>(e.Indices);
              i.indexName = row.Text("RDB$INDEX_NAME");
              i.relationName = row.Text("RDB$RELATION_NAME");
              i.uniqueFlag = row.Int("RDB$UNIQUE_FLAG");
              i.indexType = row.Int("RDB$INDEX_TYPE");
              i.segmentCount = row.Int("RDB$SEGMENT_COUNT");
              // Source trims for the native reader only, so the extra TrimBlanks makes the
              // expression the same for both.
              i.expressionSource = TrimBlanks(row.Source("RDB$EXPRESSION_SOURCE"));
              // Only 1 means inactive. NULL reads as 0, which leaves the index active.
              i.inactive = row.Int("RDB$INDEX_INACTIVE") == 1;
          });
    Query(kTriggersSql, true, [&](const CatalogRow& row) {
        auto& t = Add<Trigger>(e.Triggers);
        t.triggerName = row.Text("RDB$TRIGGER_NAME");
        t.relationName = row.Text("RDB$RELATION_NAME");
        t.triggerSequence = row.Int("RDB$TRIGGER_SEQUENCE");
        t.triggerType = row.Int("RDB$TRIGGER_TYPE");
        t.inactive = row.Int("RDB$TRIGGER_INACTIVE") == 1;
        t.triggerSource = row.Source("RDB$TRIGGER_SOURCE");
    });
    Query(
        "select * from rdb$generators\nwhere rdb$system_flag = 0 or\nrdb$system_flag is null\norder by "
        "rdb$generator_name",
        true, [&](const CatalogRow& row) {
            auto& g = Add<Generator>(e.Generators);
            g.generatorName = row.Text("RDB$GENERATOR_NAME");
            g.generatorId = row.Int("RDB$GENERATOR_ID");
            // Stays 0 where the server's table has no increment column.
            g.increment = row.Int("RDB$GENERATOR_INCREMENT");
        });
    // Each generator's value, named as the SQL texts name it. A value the server refuses (no usage
    // right on the sequence, say) stays 0 and is logged; the rest of the catalogue is still read.
    for (int i = 0; i < e.Generators.Count(); ++i) {
        auto& g = e.Generators.As<Generator>(i);
        const std::string name = TrimBlanks(g.generatorName);
        // gen_id with a step of 0 returns the current value without advancing the generator, so
        // the reading changes nothing in the database.
        const std::string sql = "select gen_id(" + e.Name(name) + ", 0) as GENERATOR_VALUE from rdb$database";
        try {
            // Runs a second kind of query inside the loop, without the callback. The value is read
            // as 64 bits because a generator can pass the 32-bit range.
            Query(sql.c_str(), false, [&](const CatalogRow& row) { g.value = row.Int64("GENERATOR_VALUE"); });
        } catch (const access::EAccessError& error) {
            // Sets the value back in case the error came after the row had been read. Errors of
            // other types are not caught here and end the whole load.
            g.value = 0;
            e.Log("The value of the generator " + name + " was not read, it is taken as 0: " + error.what());
        }
    }
    Query(
        "select * from rdb$exceptions\nwhere rdb$system_flag = 0 or\nrdb$system_flag is null\norder by "
        "rdb$exception_name",
        true, [&](const CatalogRow& row) {
            auto& x = Add<Exception>(e.Exceptions);
            x.exceptionName = row.Text("RDB$EXCEPTION_NAME");
            x.exceptionNumber = row.Int("RDB$EXCEPTION_NUMBER");
            x.message = row.Text("RDB$MESSAGE");
        });
    // A collation id is unique only within its character set, so both ids are kept and a lookup
    // has to compare the pair. The aliases are the column names that the lambda asks for.
    Query(
        "select c.rdb$collation_name as Collation_Name,\n     ch.rdb$character_set_name as Character_set_name,\n"
        "     ch.rdb$character_set_id as Character_set_id,\n     c.rdb$collation_id as Collation_id\n"
        "from rdb$collations c,rdb$character_sets ch\nwhere c.rdb$character_set_id = ch.rdb$character_set_id",
        true, [&](const CatalogRow& row) {
            auto& c = Add<Collation>(e.Collations);
            c.collationId = row.Int("COLLATION_ID");
            c.characterSetId = row.Int("CHARACTER_SET_ID");
            c.collationName = row.Text("COLLATION_NAME");
            c.characterSetName = row.Text("CHARACTER_SET_NAME");
        });
    // Links a check constraint to its triggers by name; the check's text itself is in the trigger
    // records. A constraint with several triggers appears once for each.
    Query("Select * from rdb$check_Constraints\norder by rdb$constraint_name, rdb$trigger_name", true,
          [&](const CatalogRow& row) {
              auto& c = Add<CheckConstraint>(e.CheckConstraints);
              c.constraintName = row.Text("RDB$CONSTRAINT_NAME");
              c.triggerName = row.Text("RDB$TRIGGER_NAME");
          });
    Query(
        "select * from rdb$procedures\nwhere rdb$system_flag = 0 or rdb$system_flag is null\norder by "
        "rdb$procedure_name",
        true, [&](const CatalogRow& row) {
            auto& p = Add<Procedure>(e.Procedures);
            p.procedureName = row.Text("RDB$PROCEDURE_NAME");
            p.procedureInputs = row.Int("RDB$PROCEDURE_INPUTS");
            p.procedureOutputs = row.Int("RDB$PROCEDURE_OUTPUTS");
            p.procedureSource = row.Source("RDB$PROCEDURE_SOURCE");
            // Empty for a standalone procedure and on servers without packages. With packages the
            // procedure name alone is not unique, so the parameters carry the package name as
            // well.
            p.packageName = row.Text("RDB$PACKAGE_NAME");
        });
    // Ordering by type and then number puts the inputs (type 0) before the outputs (type 1), both
    // in declared order.
    Query(
        "select * from rdb$procedure_parameters\nwhere rdb$system_flag = 0 or rdb$system_flag is null\n"
        "order by rdb$procedure_name,rdb$parameter_type,rdb$parameter_number",
        true, [&](const CatalogRow& row) {
            auto& q = Add<ProcedureParameter>(e.ProcedureParameters);
            q.parameterName = row.Text("RDB$PARAMETER_NAME");
            q.procedureName = row.Text("RDB$PROCEDURE_NAME");
            q.parameterNumber = row.Int("RDB$PARAMETER_NUMBER");
            q.parameterType = row.Int("RDB$PARAMETER_TYPE");
            q.fieldSource = row.Text("RDB$FIELD_SOURCE");
            q.packageName = row.Text("RDB$PACKAGE_NAME");
        });
    // The native reader asks for roles only when the server type is exactly kInterbase5, the other
    // reader in any case. When the query is skipped, Roles stays empty, as LoadCatalog cleared it.
    if (!native || e.InterbaseType == tRevInterb::kInterbase5) {
        Query("select * from rdb$roles\norder by rdb$role_name", !native, [&](const CatalogRow& row) {
            auto& r = Add<Role>(e.Roles);
            r.roleName = row.Text("RDB$ROLE_NAME");
            r.ownerName = row.Text("RDB$OWNER_NAME");
        });
    }
    // A privilege on a whole table has no field name, so fieldName is empty; one granted on
    // columns gives a row per column.
    Query("select * from rdb$user_privileges\norder by rdb$relation_name, rdb$user, rdb$privilege, rdb$field_name",
          false, [&](const CatalogRow& row) {
              auto& u = Add<UserPrivilege>(e.UserPrivileges);
              u.user = row.Text("RDB$USER");
              u.grantor = row.Text("RDB$GRANTOR");
              u.privilege = row.Text("RDB$PRIVILEGE");
              u.grantOption = row.Int("RDB$GRANT_OPTION");
              u.relationName = row.Text("RDB$RELATION_NAME");
              u.fieldName = row.Text("RDB$FIELD_NAME");
              u.userType = row.Int("RDB$USER_TYPE");
              u.objectType = row.Int("RDB$OBJECT_TYPE");
          });
    // What views (type 1) and procedures (5) use: each is made after what it uses.
    Query(
        "select * from rdb$dependencies\nwhere rdb$dependent_type in (1, 5)\n"
        "order by rdb$dependent_name, rdb$depended_on_name",
        false, [&](const CatalogRow& row) {
            // The same pair of names can come more than once, as the server keeps a row for each
            // column used.
            auto& d = Add<Dependency>(e.Dependencies);
            d.dependentName = row.Text("RDB$DEPENDENT_NAME");
            d.dependedOnName = row.Text("RDB$DEPENDED_ON_NAME");
            d.dependentType = row.Int("RDB$DEPENDENT_TYPE");
        });
    // The last two queries run without the callback, so it is called once here at the end.
    if (processEvents_) {
        processEvents_();
    }
}

}  // namespace

// Fills the engine completely or leaves it empty: old content is cleared first, and after any
// exception the partly filled lists are cleared again before the error is passed on. A caller that
// needs the old catalogue must save it beforehand.
void LoadCatalog(access::DbLink& link, tRevInterb& engine, CatalogReader reader,
                 const std::function<void()>& processEvents) {
    engine.Clear();
    try {
        CatalogLoad(link, engine, reader, processEvents).Run();
    } catch (...) {
        engine.Clear();
        throw;
    }
}

}  // namespace zentaro::interbase
