/*
 * Publishes a query to scripts and checks its state before handing each call to the subclass of
 * the connection kind. A script call passes the closed-connection check in Guarded first, then,
 * where the member needs it, a check that the query is open or not open, and then reaches the
 * virtual methods. The usual order is SQL, Open, reading fields and Next until Eof.
 * ConnectionClosed ends this for good, because closed_ is not set back.
 */
#include "reveng/connections/TZNAO_Query.h"

#include "model/automation/CallContext.h"

namespace zentaro::reveng {

// Every member of a query whose connection is closed refuses before doing anything.
template <class F>
auto TZNAO_Query::Guarded(F f) {
    // The check has to come before f, since even GetActive may use the access part that
    // ReleaseAccess has freed; the ODBC kind reads it from its statement. The wrapper keeps its
    // own copy of f, because the member table outlives the code that builds it.
    return [f](TZNAO_Query& o, CallContext& ctx) {
        if (o.closed_) {
            throw ZNAO_Exception("The query's connection is closed.");
        }
        f(o, ctx);
    };
}

const MemberTable& TZNAO_Query::ClassMembers() {
    using Self = TZNAO_Query;
    static const MemberTable table = MemberTable::Build<Self>(&TZNAO2::ClassMembers(), [](MemberTableBuilder<Self>& b) {
        // It captures nothing and is copied into the handlers that use it, so they do not depend
        // on this local after the table is built.
        const auto requireOpen = [](Self& o, const char* message) {
            if (!o.GetActive()) {
                throw ZNAO_Exception(message);
            }
        };
        b.AddFunction("Open", {}, Guarded([](Self& o, CallContext& ctx) {
                          if (o.GetActive()) {
                              throw ZNAO_Exception("Unable to open query. Query is already opened.");
                          }
                          o.SetActive(true);
                          // The answer is read back from the access part, not assumed from the
                          // call having returned.
                          ctx.ReturnBool(o.GetActive());
                      }));
        // The statement goes to the server at once and a later Open of the same statement takes its
        // rows and raises its errors, so the script goes on meanwhile. Where the connection cannot
        // send ahead it does nothing.
        b.AddProcedure("Send", {}, Guarded([](Self& o, CallContext&) {
                           if (o.GetActive()) {
                               throw ZNAO_Exception("Unable to send query. Query is already opened.");
                           }
                           o.SendAhead();
                       }));
        // There is no open check here, unlike Next: closing a query that is not open raises
        // nothing at this level.
        b.AddProcedure("Close", {}, Guarded([](Self& o, CallContext&) { o.SetActive(false); }));
        b.AddProcedure("Next", {}, Guarded([requireOpen](Self& o, CallContext&) {
                           requireOpen(o, "Query is not opened.");
                           o.MoveNext();
                       }));
        // Setting Active to true on an open query goes straight to SetActive and skips the
        // "already opened" error that Open raises.
        b.AddProperty("Active", ZNST_BOOL, Guarded([](Self& o, CallContext& ctx) { o.SetActive(ctx.ArgAsBool(1)); }),
                      Guarded([](Self& o, CallContext& ctx) { ctx.ReturnBool(o.GetActive()); }));
        b.AddProperty("SQL", ZNST_STRING, Guarded([](Self& o, CallContext& ctx) {
                          if (o.GetActive()) {
                              throw ZNAO_Exception("Unable to change query. Query is already opened.");
                          }
                          o.SetSQLText(ctx.ArgAsString(1));
                      }),
                      Guarded([](Self& o, CallContext& ctx) { ctx.ReturnString(o.GetSQLText()); }));
        b.AddReadOnlyProperty("Eof", ZNST_BOOL, Guarded([requireOpen](Self& o, CallContext& ctx) {
                                  requireOpen(o, "Query is not opened.");
                                  ctx.ReturnBool(o.IsEof());
                              }));
        b.AddFunction("GetFieldValue", {ZNST_STRING}, Guarded([requireOpen](Self& o, CallContext& ctx) {
                          requireOpen(o, "Unable to get field value. Query is not opened.");
                          ctx.SetResult(o.ReadFieldValue(ctx.ArgAsString(1)));
                      }));
        // The texts of the named column in up to `count` rows from the current one on (a NULL as an
        // empty text), joined by the separator, and the query past them: one call in place of three
        // per row.
        b.AddFunction("GetFieldTexts", {ZNST_STRING, ZNST_INT, ZNST_STRING},
                      Guarded([requireOpen](Self& o, CallContext& ctx) {
                          requireOpen(o, "Unable to get field value. Query is not opened.");
                          const std::string name = ctx.ArgAsString(1);
                          const int32_t count = ctx.ArgAsInt(2);
                          const std::string& separator = ctx.ArgText(3);
                          std::string texts;
                          // A count of zero or less gives an empty text and moves nothing. With
                          // rows "a", NULL, "c", a count of 5 and the separator ",", the result is
                          // "a,,c" and the query stands at its end.
                          for (int32_t i = 0; i < count && !o.IsEof(); ++i) {
                              const Variant value = o.ReadFieldValue(name);
                              // Numbers and Booleans are refused, not converted. The rows before
                              // this one have been stepped past by then and their texts are lost
                              // with the exception; the query stays on the refused row.
                              if (!value.IsNull() && !value.IsEmpty() && value.Type() != VariantType::BStr) {
                                  throw ZNAO_Exception("GetFieldTexts: field '" + name + "' holds no text.");
                              }
                              // The test is on the row index, not on texts being empty, so a
                              // leading NULL keeps its place: NULL then "b" gives ",b".
                              if (i > 0) {
                                  texts += separator;
                              }
                              if (value.Type() == VariantType::BStr) {
                                  texts += value.AsString();
                              }
                              o.MoveNext();
                          }
                          ctx.ReturnString(texts);
                      }));
        b.AddFunction("GetFieldValue2", {ZNST_STRING}, Guarded([requireOpen](Self& o, CallContext& ctx) {
                          requireOpen(o, "Not able. Query is not open.");
                          ctx.SetResult(o.ReadFieldValue2(ctx.ArgAsString(1)));
                      }));
        b.AddProperty("UniDirectional", ZNST_BOOL,
                      Guarded([](Self& o, CallContext& ctx) { o.SetUniDirectional(ctx.ArgAsBool(1)); }),
                      Guarded([](Self& o, CallContext& ctx) { ctx.ReturnBool(o.GetUniDirectional()); }));
    });
    return table;
}

void TZNAO_Query::ConnectionClosed() {
    // Disconnect calls this for every query it ever made, so a second call must do nothing. The
    // flag is set after the release, so a release that throws leaves the query not marked as
    // closed.
    if (!closed_) {
        ReleaseAccess();
        closed_ = true;
    }
}

}  // namespace zentaro::reveng
