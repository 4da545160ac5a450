#pragma once

// Dates cross as local time without zone: a script's Date (milliseconds since 1970 UTC) and the
// program's OLE day number meet in the local date and time fields.
namespace zentaro::js {

double OleDateFromScriptTime(double milliseconds);
double ScriptTimeFromOleDate(double oleDate);

}  // namespace zentaro::js
