/*
 * Builds small data-flow diagrams, verifies them and compares the written lines exactly, so
 * wording and order are both fixed. DfdCheck swaps the ERD rules for the DFD rules; a test then
 * adds objects through build and calls Run. The check of data stores against entities has an
 * option of its own, which the last two tests use to keep it apart from the flow rules.
 */
#include <gtest/gtest.h>

#include "project/verify/CheckedModel.h"

// The DFD rules and the data-store rule, each on a small diagram that breaks it.
namespace zentaro::testing {
namespace {

struct DfdCheck : CheckedModel {
    // The base constructor has already run and turned the ERD rules on, so they are turned off
    // here; warnings stay shown.
    DfdCheck() {
        verify.ErdChecks = false;
        verify.DfdChecks = true;
    }

    // A lowest-level process with its process text filled in.
    TProces& Described(std::string_view name, int32_t level = 0) {
        // The level is the ID of the process whose diagram holds the new one, 0 for the main
        // process. With the text filled in, such a process can still be reported for missing
        // flows.
        TProces& process = build.Process(name, level);
        process.LOWESTLEVEL = true;
        process.SPECIFICATION = {"Checks the order."};
        return process;
    }
};

TEST(DfdRules, LowestLevelProcessWithABlankTextOrNoFlows) {
    DfdCheck m;
    TProces& sales = m.build.Process("Sales");
    sales.LOWESTLEVEL = true;
    // A list of blank lines counts as empty text, so two entries without a visible character still
    // give the first error.
    sales.SPECIFICATION = {" ", ""};

    EXPECT_EQ(m.Run(), (StringList{"Errors - Process \"1 - Sales\" has the text of specification empty.",
                                   "Errors - There is no data flow from process \"1 - Sales\"",
                                   "Errors - There is no data flow to process \"1 - Sales\""}));
}

TEST(DfdRules, FlowsPointingNowhereAreNamedByTheirOriginals) {
    DfdCheck m;
    TTerminator& bank = m.build.Terminator("Bank");
    TProces& sales = m.build.Process("Sales");
    sales.LOWESTLEVEL = false;  // decomposed: needs no process text of its own
    m.build.Flow(bank, sales);
    TDataFlow& invoice = m.build.Flow(sales, bank);
    invoice.NAME = "Invoice";
    TProces& check = m.Described("Check", sales.ID);
    TTerminator& bankImage = m.build.Terminator("", sales.ID);
    bankImage.PARENTID = bank.ID;
    // The first flow built, Bank to Sales, is item 0. Its image keeps both ends attached, so it
    // adds no line, and it gives Check its incoming flow.
    m.build.Flow(bankImage, check, sales.ID).PARENTID = m.model.DataFlows.GetItem(0)->ID;
    TDataFlow& invoiceImage = m.build.Flow(check, bankImage, sales.ID);  // its start left loose below
    // The image gets no name here; "Invoice" in the expected line is found through PARENTID.
    invoiceImage.PARENTID = invoice.ID;
    invoiceImage.FROMOBJTYPE = TDataFlow::kEndLoose;
    // This flow has no original, so its own name is reported. Its start stays on Check, which
    // therefore still has an outgoing flow.
    TDataFlow& report = m.build.Flow(check, check, sales.ID);
    report.NAME = "Report";
    report.TOOBJTYPE = TDataFlow::kEndLoose;

    EXPECT_EQ(m.Run(),
              (StringList{"Errors - Process \"1 - Sales\" has data flow \"Invoice\", which points to nowhere.",
                          "Errors - Process \"1 - Sales\" has data flow \"Report\", which points to nowhere."}));
}

TEST(DfdRules, TerminatorsAndDataStoresWithoutFlowsOnTheirLevel) {
    DfdCheck m;
    TTerminator& customer = m.build.Terminator("Customer");
    TDataStore& orders = m.build.DataStore("Orders");
    TProces& sales = m.Described("Sales");
    m.build.Flow(customer, sales);
    m.build.Flow(sales, orders);
    // Images on the process's level without flows there, although their originals have some.
    m.build.Terminator("", sales.ID).PARENTID = customer.ID;
    m.build.DataStore("", sales.ID).PARENTID = orders.ID;
    // Without flows on the top level the line speaks of the main process instead of naming one.
    m.build.Terminator("Bank");
    m.build.DataStore("Archive");

    EXPECT_EQ(
        m.Run(),
        (StringList{
            "Errors - There are no data flows in process \"1 - Sales\" that point to or from terminator \"Customer\".",
            "Errors - There are no data flows to or from the main process terminator \"Bank\".",
            "Errors - There are no data flows in process \"1 - Sales\" that point to or from data store \"Orders\".",
            "Errors - There are no data flows to or from the main process data store \"Archive\"."}));
}

TEST(DfdRules, DataStoresWithoutEntity) {
    DfdCheck m;
    m.verify.DfdChecks = false;
    m.verify.DfdAgainstErd = true;
    TEntita& customer = m.build.Entity("Customer");
    TDataStore& orders = m.build.DataStore("Orders");
    m.build.DataStore("", 7).PARENTID = orders.ID;  // images are not reported
    m.build.DataStore("Customers", 0, customer.ID);
    // This store has no entity either, but the flag exempts it, which leaves "Orders" as the
    // single error.
    m.build.DataStore("Scratch").SkipEntityCheck = true;

    EXPECT_EQ(m.Run(), (StringList{"Errors - Data store \"Orders\" has no entity assigned."}));
    EXPECT_EQ(m.verify.ErrorCount, 1);
}

TEST(DfdRules, EachRuleRunsOnlyWithItsOption) {
    DfdCheck m;
    m.verify.DfdChecks = false;
    m.build.Process("Sales");
    m.build.DataStore("Orders");
    m.build.Entity("Empty");

    EXPECT_TRUE(m.Run().empty());
}

}  // namespace
}  // namespace zentaro::testing
