/*
 * Makes Paradox tables without records for the tests, through the C library pxlib. Both named
 * tables are field lists handed to WritePxlibTable, which creates the file, sets its header values
 * and closes it. The tests rely on the order of the fields, the number of key fields and the code
 * page given here.
 */
#include "PxlibTables.h"

// The writer's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zentaro::testing {

void WritePxlibTable(const std::filesystem::path& file, const std::vector<PxlibField>& fields, int keyFields,
                     int codePage) {
    PX_boot();
    pxdoc_t* doc = PX_new();
    // The list is allocated by the document and handed to PX_create_file; it and the duplicated
    // names are not freed here.
    auto* list = static_cast<pxfield_t*>(doc->malloc(doc, fields.size() * sizeof(pxfield_t), "fields"));
    for (size_t i = 0; i < fields.size(); ++i) {
        list[i].px_fname = strdup(fields[i].name.c_str());
        list[i].px_ftype = fields[i].type;
        list[i].px_flen = fields[i].length;
        list[i].px_fdc = fields[i].decimals;
    }
    // The file type must agree with the key count: with 0 key fields the table is of the type
    // without an index.
    const int type = keyFields > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB;
    if (PX_create_file(doc, list, static_cast<int>(fields.size()), file.c_str(), type) < 0) {
        PX_delete(doc);
        throw std::runtime_error("the Paradox writer could not create " + file.string());
    }
    // Header values go through PX_set_value as floats, after the file exists and before PX_close.
    PX_set_value(doc, "numprimkeys", static_cast<float>(keyFields));
    PX_set_value(doc, "codepage", static_cast<float>(codePage));
    PX_set_tablename(doc, file.stem().c_str());
    PX_close(doc);
    PX_delete(doc);
    PX_shutdown();
}

// The tests read these fields by position: the first two are the key and Note is number 13,
// counted from 0.
void WriteKindsTable(const std::filesystem::path& file) {
    WritePxlibTable(file,
                    {
                        {"Name", pxfAlpha, 30},
                        {"Qty", pxfShort, 2},
                        {"Total", pxfLong, 4},
                        {"Done", pxfLogical, 1},
                        {"Mno\xA7stv\xA1", pxfNumber, 8},  // "Množství" in code page 852
                        {"Price", pxfCurrency, 8},
                        {"Exact", pxfBCD, 17, 4},
                        {"Day", pxfDate, 4},
                        {"Hour", pxfTime, 4},
                        {"Stamp", pxfTimestamp, 8},
                        {"Raw", pxfBytes, 16},
                        {"Id", pxfAutoInc, 4},
                        {"Data", pxfBLOb, 10},
                        {"Note", pxfMemoBLOb, 50},
                        {"Photo", pxfGraphic, 10},
                        {"Styled", pxfFmtMemoBLOb, 11},
                        {"Object", pxfOLE, 10},
                    },
                    2, 852);
}

// One key field, OrderNo. Customer is the third field, which the index file ORDERS.X03 is about,
// so keep the order.
void WriteOrdersTable(const std::filesystem::path& file) {
    WritePxlibTable(file,
                    {
                        {"OrderNo", pxfAlpha, 10},
                        {"Line", pxfShort, 2},
                        {"Customer", pxfAlpha, 20},
                        {"Placed", pxfDate, 4},
                        {"Amount", pxfBCD, 17, 2},
                    },
                    1, 850);
}

}  // namespace zentaro::testing
