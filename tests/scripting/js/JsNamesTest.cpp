/*
 * Checks that objects of one C++ class, each with its own set of names, do not answer for one
 * another. The test class joins a map of values to the inherited members, with a flag for which of
 * the two is asked first. Each case first runs reads and writes over three such objects, then
 * evaluates one expression whose value or error message must suit the object it names.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "JsFixture.h"

// A name read or written through one object is known for its class afterwards: objects whose
// names are not the tables' must still answer their own.
namespace zentaro::testing {
namespace {

// Names of its own beside the shared base members: the tables first, then its own (as user
// variables are), or its own first (as records of script-defined lists are).
class TNamedValues : public TZNAO2 {
public:
    TNamedValues(std::map<std::string, std::string> values, bool ownFirst)
        : values_(std::move(values)), ownFirst_(ownFirst) {}

    std::string GetInterfaceName() const override { return "INamedValues"; }
    // Has to agree with the order in which LookupName asks the tables and the map.
    bool TableNamesFirst() const override { return !ownFirst_; }
    MemberShape ShapeOfId(DispId id) override {
        return id >= kFirstDynamicDispId ? MemberShape::Property : TZNAO2::ShapeOfId(id);
    }

protected:
    // An own value's id is its place in the sorted map, so the same id means different names in
    // different objects: the first one is Colour in red but Size in large. Own names match by
    // exact case.
    DispId LookupName(std::string_view name) override {
        const DispId table = ownFirst_ ? kDispIdUnknown : TZNAO2::LookupName(name);
        if (table != kDispIdUnknown) {
            return table;
        }
        DispId id = kFirstDynamicDispId;
        for (const auto& [key, value] : values_) {
            if (key == name) {
                return id;
            }
            ++id;
        }
        // With the tables first they have already been asked above, so the name is unknown.
        return ownFirst_ ? TZNAO2::LookupName(name) : kDispIdUnknown;
    }
    DispStatus InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) override {
        if (id < kFirstDynamicDispId) {
            return TZNAO2::InvokeId(id, flags, args, result);
        }
        // Turns the id back into a place in the map. This holds because keys are not added or
        // removed after construction; the id must come from this object's LookupName.
        auto value = values_.begin();
        std::advance(value, id - kFirstDynamicDispId);
        // A write needs one argument. Anything else counts as a read, and a caller that passes no
        // result gets nothing stored.
        if (flags == kDispatchPropertyPut) {
            value->second = args.front().AsString();
        } else if (result != nullptr) {
            *result = Variant::FromString(value->second);
        }
        return DispStatus::Ok;
    }

private:
    std::map<std::string, std::string> values_;
    bool ownFirst_;
};

struct NamesCase {
    const char* read;
    const char* expected;
};

class ClassNames : public ::testing::TestWithParam<NamesCase> {};

// Every read runs after the same reads of the others, in one engine.
TEST_P(ClassNames, AnswerAsEachObjectDoes) {
    // Each case has an engine and objects of its own, so a case that writes does not disturb the
    // next.
    JsFixture f;
    TNamedValues red({{"Colour", "red"}}, false);
    TNamedValues large({{"Size", "large"}}, false);
    // Its own InterfaceName hides the inherited member, and its Colour has the same name as red's.
    TNamedValues own({{"InterfaceName", "own"}, {"Colour", "blue"}}, true);
    f.Name("red", red);
    f.Name("large", large);
    f.Name("own", own);
    // The warm-up includes a read that fails and a write that is refused; both exceptions are
    // caught so that the run goes on to the expression under test.
    const std::string warmUp =
        "var seen = [red.InterfaceName, red.Colour, large.Size, own.Colour, red.Members != ''];"
        " try { seen.push(large.Colour); } catch (e) { seen.push('none'); }"
        " try { red.InterfaceName = 'x'; } catch (e) {}";
    EXPECT_EQ(f.Text(warmUp + " try { return String(" + GetParam().read + "); } catch (e) { return e.message; }"),
              GetParam().expected)
        << GetParam().read;
}

// If the id found for red.Colour were reused for large, large.Colour would give 'large', the value
// at that id, instead of an error. In the cases with a comma the write comes first, so a refused
// write gives its message in place of the read.
INSTANTIATE_TEST_SUITE_P(
    Reads, ClassNames,
    ::testing::Values(NamesCase{"red.InterfaceName", "INamedValues"}, NamesCase{"red.interfacename", "INamedValues"},
                      NamesCase{"own.InterfaceName", "own"}, NamesCase{"own.Colour", "blue"},
                      NamesCase{"red.Colour", "red"}, NamesCase{"large.Colour", "INamedValues has no member Colour"},
                      NamesCase{"large.Size", "large"}, NamesCase{"own.Size", "INamedValues has no member Size"},
                      NamesCase{"large['Inter' + 'faceName']", "INamedValues"},
                      NamesCase{"(own.InterfaceName = 'mine', own.InterfaceName)", "mine"},
                      NamesCase{"(red.Colour = 'pink', red.Colour)", "pink"},
                      NamesCase{"(large.Colour = 'pink', large.Colour)", "INamedValues has no member Colour"},
                      NamesCase{"(red.InterfaceName = 'x', red.InterfaceName)", "Readonly property"},
                      NamesCase{"(own.Size = 'x', own.Size)", "INamedValues has no member Size"}));

// Both objects share an interface name, so an answer remembered for the class, or one still given
// by kept, would look right; the freed object must raise an error all the same.
TEST(ClassNamesOfFreedObjects, AreNoLongerAnswered) {
    JsFixture f;
    auto gone = std::make_unique<TNamedValues>(std::map<std::string, std::string>{}, false);
    TNamedValues kept({}, false);
    f.Name("gone", *gone);
    f.Name("kept", kept);
    EXPECT_EQ(f.Text("return gone.InterfaceName + kept.InterfaceName;"), "INamedValuesINamedValues");
    gone.reset();
    EXPECT_EQ(f.Text("try { return gone.InterfaceName; } catch (e) { return e.message; }"), "Object no longer exists");
}

}  // namespace
}  // namespace zentaro::testing
