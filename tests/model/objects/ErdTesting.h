#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/base/TBase.h"
#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/StoredForms.h"
#include "support/VariantValues.h"

// Calls and stored-form round trips of the tests of the ERD model classes, on top of the shared
// DispatchCalls.h and StoredForms.h.
namespace zentaro::testing::erd {

// Through the type-library interface, by dispatch id.
inline DispResult TypeLibGet(TBase& o, DispId id) {
    return o.Invoke(id, kDispatchPropertyGet, {}, true);
}
inline DispResult TypeLibPut(TBase& o, DispId id, Variant value) {
    return o.Invoke(id, kDispatchPropertyPut, {std::move(value)}, false);
}

inline void ExpectError(const DispResult& r, const std::string& message) {
    EXPECT_EQ(r.status, DispStatus::Exception);
    EXPECT_EQ(r.excepInfo.description, message);
}

// The object a call returned.
inline TZNAO* ObjectOf(const DispResult& r) {
    return r.Succeeded() && r.value.Type() == VariantType::Dispatch ? r.value.AsDispatch().Get() : nullptr;
}

// A fresh object of class T read from a whole record (class token first).
template <class T>
std::unique_ptr<T> ReadBinary(const std::vector<uint8_t>& bytes) {
    auto o = std::make_unique<T>(nullptr);
    ReadRecord(*o, bytes);
    return o;
}

// The element lines as a model file holds them.
inline std::string JoinXml(const StringList& lines) {
    return JoinLines(lines);
}

// A fresh object of class T read from the first element of the text.
template <class T>
std::unique_ptr<T> ReadXml(const std::string& text) {
    auto o = std::make_unique<T>(nullptr);
    ReadXmlText(*o, text);
    return o;
}

// ExpectStoredFormsKeepEveryField, and also the object read from the binary record writes the
// same element: the binary form drops no field the XML form keeps (binaryDrops: the class has
// fields only its XML form keeps).
template <class T>
void ExpectLosslessRoundTrips(const T& o, bool binaryDrops = false) {
    ExpectStoredFormsKeepEveryField(o);
    if (!binaryDrops) {
        EXPECT_EQ(XmlLinesOf(*ReadBinary<T>(RecordBytes(o))), XmlLinesOf(o));
    }
}

}  // namespace zentaro::testing::erd
