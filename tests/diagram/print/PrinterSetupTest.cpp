/*
 * Checks that the chosen printer and its nine settings survive a restart through the settings
 * store. TPrinterSetup reads from and writes to a PrinterDevice, played here by a fake that holds
 * a map of printers. The tests save one state, change the device as a new start would, load again
 * and look at the device. Other cases cover damaged or missing values, printers that are gone or
 * refuse settings, and names that need escaping in a key.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/print/TPrinterSetup.h"

namespace zentaro::testing {
namespace {

// Printers with their own settings; one of them may take none.
class FakeDevice : public PrinterDevice {
public:
    std::vector<std::string> InstalledPrinters() const override {
        std::vector<std::string> names;
        for (const auto& entry : modes) {
            names.push_back(entry.first);
        }
        return names;
    }
    std::string CurrentPrinter() const override { return current; }
    void SelectPrinter(const std::string& name) override {
        current = name;
        // Tests that choose a printer themselves set the field directly, so this list holds only
        // the selections made by the setup.
        selections.push_back(name);
    }
    std::optional<DeviceModeValues> ReadMode() const override {
        const auto it = modes.find(current);
        // No values when the current printer is not among the installed ones, which is also the
        // case with no printers at all.
        return it == modes.end() ? std::nullopt : std::optional(it->second);
    }
    bool WriteMode(const DeviceModeValues& values) override {
        if (current == refusing) {
            // A refusal leaves the printer's stored values as they were.
            return false;
        }
        modes[current] = values;
        return true;
    }

    std::map<std::string, DeviceModeValues> modes;
    std::string current;
    std::string refusing;
    std::vector<std::string> selections;
};

// The two sets differ in each of the nine values, so a value that was not carried over, or was
// wrongly replaced, shows up in a comparison.
const DeviceModeValues kOwn{1, 9, 0, 0, 1, 7, 600, 2, 1};
const DeviceModeValues kChanged{2, 256, 2970, 2100, 3, 15, -4, 1, 3};

class PrinterSetupTest : public ::testing::Test {
protected:
    PrinterSetupTest() {
        device.modes = {{"Office", kOwn}, {"\\\\srv\\Laser", kOwn}, {"Laser", kOwn}};
        device.current = "Office";
    }

    // The setup of the current printer as changed by a setup dialog, saved.
    void SaveChanged(const std::string& printer, const DeviceModeValues& values) {
        device.current = printer;
        device.modes[printer] = values;
        // The setup is given only the device, so the printer and its values have to be in place
        // before it is made.
        TPrinterSetup(device).SaveToRegistry(user);
    }

    FakeDevice device;
    SettingsHive user{"unused.ini"};
};

TEST_F(PrinterSetupTest, TheNameAndTheNineValuesComeBackAtTheNextStart) {
    SaveChanged("Laser", kChanged);
    EXPECT_EQ(user.Read(ConfigSubKey("Printer"), "CurrentPrinter"), "Laser");
    EXPECT_EQ(user.Read(PrinterKey("Laser"), "PrintQuality"), "-4");

    // The next start: the system's default printer with its own settings.
    device.current = "Office";
    // Put back, so that the changed values found after loading can only have come from the store.
    device.modes["Laser"] = kOwn;
    TPrinterSetup setup(device);
    setup.Load(user);
    EXPECT_EQ(device.current, "Laser");
    EXPECT_EQ(device.modes["Laser"], kChanged);
    EXPECT_EQ(setup.PrinterName(), "Laser");
}

TEST_F(PrinterSetupTest, AValueThatIsNoNumberKeepsThePrintersOwn) {
    SaveChanged("Laser", kChanged);
    user.Write(PrinterKey("Laser"), "Copies", "three");
    user.Write(PrinterKey("Laser"), "Duplex", "70000");  // beyond 16 bits
    // Three kinds of unusable value: text, a number above 65535, and none at all. Each affects
    // only itself; the other six stored values are still applied.
    user.DeleteValue(PrinterKey("Laser"), "Color");
    device.modes["Laser"] = kOwn;
    TPrinterSetup(device).Load(user);
    DeviceModeValues expected = kChanged;
    expected.copies = kOwn.copies;
    expected.duplex = kOwn.duplex;
    expected.color = kOwn.color;
    EXPECT_EQ(device.modes["Laser"], expected);
}

TEST_F(PrinterSetupTest, AStoredPrinterThatIsNotInstalledIsIgnored) {
    SaveChanged("Laser", kChanged);
    device.modes.erase("Laser");
    device.current = "Office";
    TPrinterSetup(device).Load(user);
    // The load did not even try to select the missing printer, so the current one and its settings
    // stay.
    EXPECT_TRUE(device.selections.empty());
    EXPECT_EQ(device.modes["Office"], kOwn);
}

TEST_F(PrinterSetupTest, ANameWithBackslashesKeepsItsOwnKey) {
    SaveChanged("\\\\srv\\Laser", kChanged);
    SaveChanged("Laser", kOwn);
    // A backslash separates the levels of a key. Taken as it is, the first name would open further
    // levels instead of standing beside "Laser" as a second key.
    EXPECT_EQ(user.SubKeyNames(ConfigSubKey("printer\\printers")).size(), 2U);

    device.modes["\\\\srv\\Laser"] = kOwn;
    TPrinterSetup(device).Load(user);  // "Laser" is the current one
    EXPECT_EQ(device.modes["Laser"], kOwn);

    // Only the stored name changes here; the load then picks the other printer and the values
    // saved under its own key.
    user.Write(ConfigSubKey("Printer"), "CurrentPrinter", "\\\\srv\\Laser");
    TPrinterSetup(device).Load(user);
    EXPECT_EQ(device.current, "\\\\srv\\Laser");
    EXPECT_EQ(device.modes["\\\\srv\\Laser"], kChanged);

    // What the settings file keeps reads back the same.
    SettingsHive reread{"unused.ini"};
    reread.FromText(user.ToText());
    EXPECT_EQ(reread.Read(PrinterKey("\\\\srv\\Laser"), "PaperSize"), "256");
}

TEST_F(PrinterSetupTest, EveryCharacterTheFileTreatsSpeciallyIsEscaped) {
    // Each special character becomes a percent sign and its two hex digits, "=" for example %3D.
    // The percent sign is escaped as well, or a name containing "%5C" would share a key with one
    // containing a backslash. Spaces are escaped at the ends of a name only; the next case keeps
    // those in the middle.
    EXPECT_EQ(PrinterKey(" a\\b[c]=d;%\n "), ConfigSubKey("printer\\printers") + "\\%20a%5Cb%5Bc%5D%3Dd%3B%25%0A%20");
    EXPECT_EQ(PrinterKey("HP LaserJet 4 (PCL)"), ConfigSubKey("printer\\printers") + "\\HP LaserJet 4 (PCL)");
}

TEST_F(PrinterSetupTest, APrinterThatTakesNoSettingsKeepsItsOwn) {
    SaveChanged("Laser", kChanged);
    device.modes["Laser"] = kOwn;
    device.refusing = "Laser";
    TPrinterSetup setup(device);
    try {
        setup.LoadFromRegistry(user);
        // Reached only if nothing was thrown. FAIL returns from the test and throws nothing
        // itself, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Printer error");
    }
    // LoadFromRegistry reports the refusal, while Load absorbs it, so a printer that takes no
    // settings does not stop a start.
    EXPECT_NO_THROW(setup.Load(user));
    EXPECT_EQ(device.modes["Laser"], kOwn);
}

TEST_F(PrinterSetupTest, NoPrintersNothingIsCapturedOrSelected) {
    // With neither printers nor a current name, ReadMode has nothing to return; saving and loading
    // must both cope with that.
    device.modes.clear();
    device.current.clear();
    TPrinterSetup setup(device);
    setup.SaveToRegistry(user);
    setup.Load(user);
    EXPECT_EQ(setup.PrinterName(), "");
    EXPECT_TRUE(device.selections.empty());
}

}  // namespace
}  // namespace zentaro::testing
