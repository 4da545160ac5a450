#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentaro {

// A GUID in the Windows in-memory layout: Data1..Data3 little-endian on the stream.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    bool operator==(const Guid&) const = default;
    bool IsNull() const { return *this == Guid{}; }
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
std::string GuidToString(const Guid& g);
// Accepts the braced form (hex digits of either case); nullopt otherwise.
std::optional<Guid> GuidFromString(std::string_view text);
bool SameGuid(const Guid& a, const Guid& b);

class GuidGenerator {
public:
    virtual ~GuidGenerator() = default;
    virtual Guid NewGuid() = 0;
};

// Random (version 4) GUIDs; the process-wide default until a caller installs another.
GuidGenerator& DefaultGuidGenerator();
void SetDefaultGuidGenerator(GuidGenerator* generator);  // nullptr restores the random one
Guid NewGuid();  // from the current default generator

}  // namespace zentaro
