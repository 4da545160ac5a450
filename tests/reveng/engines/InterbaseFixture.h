/*
 * Builds InterBase catalogue rows in memory, so that a test can fill the engine's lists by hand,
 * run the engine and look at the model it made. The row builders append to the lists of engine and
 * mostly return the new row, which a test may still change before the run. Rows refer to one
 * another by name: a column names its domain, a constraint its index, a foreign key the parent
 * constraint, so the names passed to the builders have to match. The lookups at the end read the
 * model and the collected log and are meant for after the run, which the test starts itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "reveng/engines/interbase/TRevInterb.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {

// Catalogue rows as the InterBase front ends record them, the engine and the model it builds on
// the shipped InterBase 6 dialect 3 definition.
struct InterbaseFixture {
    // The engine keeps a pointer to p.model and the log callback captures this, so a fixture has
    // to stay where it was built; a copy would still write to the first one.
    explicit InterbaseFixture(int32_t databaseId = 120, uint8_t type = interbase::tRevInterb::kDialect3)
        : p(databaseId) {
        engine.Model = &p.model;
        engine.InterbaseType = type;
        engine.OnLog = [this](const std::string& line) { log.push_back(line); };
        engine.LoadIndexes = engine.LoadTriggers = engine.LoadProcedures = engine.LoadViews = true;
    }

    template <class R>
    R& Add(TRVList& list, const std::string& text = {}) {
        // The list takes ownership of the row. Nothing here ties R to the list, so the caller has
        // to pair each list with the row type the engine expects in it.
        return list.Add(std::make_unique<R>(), text);
    }
    interbase::Relation& Table(const std::string& name, bool selected = true) {
        auto& t = Add<interbase::Relation>(engine.Relations, name);
        t.relationName = name;
        t.selected = selected;
        return t;
    }
    // A domain; a name starting with RDB$ is the system domain of one column.
    interbase::Field& Domain(const std::string& name, int32_t type, int32_t length = 4, int32_t scale = 0) {
        // The one length fills both the byte and the character length, as for text with one byte
        // per character. A test that needs them to differ changes one through the returned row.
        auto& f = Add<interbase::Field>(engine.Fields, name);
        f.fieldName = name;
        f.fieldType = type;
        f.fieldLength = length;
        f.characterLength = length;
        f.fieldScale = scale;
        return f;
    }
    // The source has to be the name of a Domain row, because the column row itself carries no
    // type.
    interbase::RelationField& Column(const std::string& table, const std::string& name, const std::string& source) {
        auto& c = Add<interbase::RelationField>(engine.RelationFields, name);
        c.relationName = table;
        c.fieldName = name;
        c.fieldSource = source;
        return c;
    }
    // A column of its own integer system domain.
    interbase::RelationField& IntColumn(const std::string& table, const std::string& name) {
        // IntColumn("T", "A") adds the domain RDB$T_A with type 8, length 4 and scale 0, and then
        // the column A that points to it.
        const std::string source = "RDB$" + table + "_" + name;
        Domain(source, 8);
        return Column(table, name, source);
    }
    interbase::RelationConstraint& Constraint(const std::string& name, const std::string& type,
                                              const std::string& table, const std::string& index) {
        auto& c = Add<interbase::RelationConstraint>(engine.RelationConstraints, name);
        c.constraintName = name;
        c.constraintType = type;
        c.relationName = table;
        c.indexName = index;
        return c;
    }
    // An index with its segments in order.
    void IndexOn(const std::string& index, const std::string& table, const std::vector<std::string>& columns,
                 int32_t unique = 0) {
        // The segments find their index by name, and their positions count from 0: the columns
        // {"A", "B"} give a segment count of 2 and the positions 0 and 1.
        auto& i = Add<interbase::Index>(engine.Indices);
        i.indexName = index;
        i.relationName = table;
        i.uniqueFlag = unique;
        i.segmentCount = static_cast<int32_t>(columns.size());
        for (size_t k = 0; k < columns.size(); ++k) {
            auto& s = Add<interbase::IndexSegment>(engine.IndexSegments);
            s.indexName = index;
            s.fieldName = columns[k];
            s.fieldPosition = static_cast<int32_t>(k);
        }
    }
    void PrimaryKey(const std::string& table, const std::vector<std::string>& columns) {
        // The constraint and its index have different names. For table T they are PK_T and
        // RDB$PRIMARY_T, and a foreign key to this table has to name PK_T.
        const std::string index = "RDB$PRIMARY_" + table;
        Constraint("PK_" + table, "PRIMARY KEY", table, index);
        IndexOn(index, table, columns, 1);
    }
    void Unique(const std::string& name, const std::string& table, const std::vector<std::string>& columns) {
        Constraint(name, "UNIQUE", table, "IX_" + name);
        IndexOn("IX_" + name, table, columns, 1);
    }
    // A foreign key of child's columns to the parent constraint (a primary key or a unique one).
    interbase::RefConstraint& ForeignKey(const std::string& name, const std::string& child,
                                         const std::vector<std::string>& columns, const std::string& parentKey) {
        // The child's index is left non-unique, since several child rows may hold the same parent
        // key.
        Constraint(name, "FOREIGN KEY", child, "IX_" + name);
        IndexOn("IX_" + name, child, columns);
        auto& r = Add<interbase::RefConstraint>(engine.RefConstraints);
        // This row links two constraints, not two indexes: the child's own constraint and the
        // parent's key constraint. Both rules start as RESTRICT, and a test sets others through
        // the returned row.
        r.constraintName = name;
        r.constNameUq = parentKey;
        r.updateRule = "RESTRICT";
        r.deleteRule = "RESTRICT";
        return r;
    }
    interbase::Trigger& TriggerRow(const std::string& name, const std::string& table, int32_t type,
                                   const std::string& source, int32_t sequence = 0) {
        auto& t = Add<interbase::Trigger>(engine.Triggers);
        t.triggerName = name;
        t.relationName = table;
        t.triggerType = type;
        t.triggerSource = source;
        t.triggerSequence = sequence;
        return t;
    }
    void Check(const std::string& name, const std::string& table, const std::string& source) {
        // A check has no index, hence the empty name. Its text is reached in two steps: the check
        // row leads from the constraint to the trigger CHECK_ plus name, and that trigger holds
        // the source.
        Constraint(name, "CHECK", table, "");
        auto& c = Add<interbase::CheckConstraint>(engine.CheckConstraints);
        c.constraintName = name;
        c.triggerName = "CHECK_" + name;
        TriggerRow("CHECK_" + name, table, 1, source);
    }

    // A missing entity throws instead of giving null, so a test can use the result directly and
    // fails with the name in the message.
    TEntita& Entity(const std::string& name) const {
        for (TEntita* e : p.model.Entities.Items()) {
            if (e->NAME == name) {
                return *e;
            }
        }
        throw std::runtime_error("no entity " + name);
    }
    TAtribut& Attribute(const std::string& entity, const std::string& column) const {
        const int32_t id = Entity(entity).ID;
        // The entity's ID keeps columns of the same name in different tables apart. COLNAME is
        // compared, not NAME.
        for (TAtribut* a : p.model.Attributes.Items()) {
            if (a->ENTITYID == id && a->COLNAME == column) {
                return *a;
            }
        }
        throw std::runtime_error("no column " + column);
    }
    TTrigger* Code(const std::string& name) const {
        for (TTrigger* t : p.model.Triggers.Items()) {
            if (t->NAME == name) {
                return t;
            }
        }
        // Null is a valid answer here, so that a test can also check that a trigger, procedure or
        // view was not made.
        return nullptr;
    }
    std::string Source(const std::string& name) const {
        const TTrigger* t = Code(name);
        // The marker tells a missing object from one with an empty source, which gives an empty
        // string.
        return t == nullptr ? "<none>" : Lines(t->SOURCE);
    }
    // Lines joined by line feeds.
    static std::string Lines(const StringList& lines) {
        std::string text;
        for (const std::string& line : lines) {
            // The last line gets its line feed too: {"a", "b"} becomes "a\nb\n", which expected
            // texts have to allow for.
            text += line + "\n";
        }
        return text;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared before the engine, so the model is built first and destroyed after the engine that
    // points to it.
    ShippedProject p;
    interbase::tRevInterb engine;
    std::vector<std::string> log;
};

}  // namespace zentaro::testing
