#pragma once

#include "support/project/ModelBuilder.h"

// Models for the report templates, on the test database with the shipped system templates loaded
// beside it.
namespace zentaro::testing {

// A model on the test database whose global definitions are the shipped ones, so the shipped
// report templates are found.
struct ReportProject {
    ReportProject();

    FakeGlobal global;
    TProjekt model{global};
    ModelBuilder build{model};
};

// Texts with \, {, }, ", <, & and > and Czech letters (Windows-1250), descriptions with CR LF and
// with a lone LF; keys, a foreign key in an identifying and one in a non-identifying
// relationship, an index with a descending item, an alternate key, a dictionary type, a trigger,
// a procedure and a view whose sources hold braces, a user in a role, a to-do item, and a
// data-flow diagram with a process, a store, a terminator and two flows. The title block's dates
// are fixed.
void BuildReportModel(ReportProject& p);
// The same in a model of the test database made elsewhere (for a model window).
void BuildReportModel(TProjekt& m);

// The report model's process "Take order" decomposed: its level shows its two flows again, with
// images of the store and the terminator at their far ends.
void DecomposeReportProcess(TProjekt& m);

// The report model changed into its successor: the entity "Invoice" added, "Note" removed (both
// with an attribute), the type of "Customer.Email" from String to Number, the columns of the
// index "ix_order_date", and the source of the view "v_orders".
void ChangeReportModel(ReportProject& p);

}  // namespace zentaro::testing
