#include <QDBusMessage>
#include <memory>

#include "project/editing/KeptMigration.h"
#include "project/editing/MigrationPass.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"
#include "shell/automation/DBusAutomation.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"

// An automation client's property write changes a model without marking it changed, so the key
// migration kept from the last added relationship must not serve the next one; a read leaves it.
namespace zentaro {
namespace {

class DBusKeptMigration : public testing::MainWindowFixture {};

TEST_F(DBusKeptMigration, AClientsWriteEndsTheKeptMigrationAndAReadDoesNot) {
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    DBusAutomation automation(window);
    IDesignWindow* design = window.OpenFile(SampleCopy("kept.dm2"));
    ASSERT_NE(design, nullptr);
    TProjekt& model = design->Project();
    ASSERT_GE(model.Entities.Count(), 2);
    TEntita& parent = *model.Entities.GetItem(0);
    TEntita& child = *model.Entities.GetItem(1);
    ASSERT_NE(AddRelation(model, parent.ID, child.ID, TRelace::kNonIdentifying), nullptr);

    const auto call = [&](const QVariantList& arguments) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(DBusAutomation::kServiceName, automation.PathOf(child), "", "EntTableName");
        message.setArguments(arguments);
        const QDBusMessage reply = automation.Call(child, message);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    };
    // Whether a pass is kept; one that is, is kept again.
    const auto kept = [&] {
        std::unique_ptr<MigrationPass> pass = KeptMigration::Take(model);
        const bool there = pass != nullptr;
        if (there) {
            KeptMigration::Keep(model, std::move(pass));
        }
        return there;
    };

    ASSERT_TRUE(kept());
    call({});
    EXPECT_TRUE(kept()) << "a read";
    call({QString("Renamed")});
    EXPECT_EQ(child.TABLENAME, "Renamed");
    EXPECT_FALSE(kept()) << "a write";
}

}  // namespace
}  // namespace zentaro
