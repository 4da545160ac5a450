#pragma once

#include <string>

#include "model/automation/CallContext.h"
#include "model/automation/MemberTable.h"
#include "model/common/SqlLineBreaks.h"
#include "model/common/Text.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

// The parts of the model's script member table, registered in this order, and the accessors the
// script members share with the "IModel" members.
namespace zentaro {

// A count property and an indexed function per list of the model.
void AddCollectionMembers(MemberTableBuilder<TProjekt>& b);
// A lookup by ID per list.
void AddLookupMembers(MemberTableBuilder<TProjekt>& b);
// The flag, title block, scripts, view, user editors and variables, and the few additions.
void AddModelMembers(MemberTableBuilder<TProjekt>& b);

// Every member that changes what the model file stores says so (OnModified fires); nothing
// redraws.
inline void MarkChanged(TProjekt& model) {
    model.SetModified(true);
}

template <std::string TRazitko::*Field>
void GetTitleText(TProjekt& o, CallContext& ctx) {
    ctx.ReturnString(o.TitleBlock.*Field);
}
template <std::string TRazitko::*Field>
void PutTitleText(TProjekt& o, CallContext& ctx) {
    o.TitleBlock.*Field = ctx.ArgAsModelText(1);
    MarkChanged(o);
}

// A title-block time stamp (an OLE day number) from a real or a date.
template <double TRazitko::*Field>
void PutTitleTime(TProjekt& o, CallContext& ctx) {
    o.TitleBlock.*Field = ctx.ArgAsDouble(1);
    MarkChanged(o);
}

// The model's scripts as one text: each line followed by CR LF; a written text is split at its
// line ends outside quoted values (SplitSqlCodeLines), a lone CR staying in its line.
template <StringList TProjekt::*Lines>
void GetScriptText(TProjekt& o, CallContext& ctx) {
    ctx.ReturnString(JoinLines(o.*Lines));
}
template <StringList TProjekt::*Lines>
void PutScriptText(TProjekt& o, CallContext& ctx) {
    o.*Lines = SplitSqlCodeLines(ctx.ArgAsModelText(1), DefinitionLexicon(o.TypeSet()));
    MarkChanged(o);
}

}  // namespace zentaro
