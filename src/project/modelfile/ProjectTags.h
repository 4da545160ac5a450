#pragma once

#include <cstdint>
#include <span>

namespace zentaro {

class ByteReader;
class ByteWriter;
class TProjekt;

// The properties of the binary model file's project section: one entry per tag, in the order the
// writer puts them. The reader looks a tag up here; the writer walks the table.
struct ProjectTag {
    uint16_t tag;
    const char* name;  // the property, as messages name it
    void (*write)(const TProjekt& model, ByteWriter& writer);
    void (*read)(TProjekt& model, ByteReader& reader);
    // Set for the properties written only sometimes (the report files): true skips the tag.
    bool (*skip)(const TProjekt& model) = nullptr;
};

// Every property the writer writes, in its order (1001 first, 1054 last).
std::span<const ProjectTag> ProjectTags();
// The entry of a tag the reader knows (the older 1000 and 1002 included); nullptr for any other.
const ProjectTag* FindProjectTag(uint16_t tag);

// Section words of the binary model file; words below kFirstFieldTag are section words and class tokens.
inline constexpr uint16_t kEndOfFile = 1;
inline constexpr uint16_t kProjectSection = 2;
inline constexpr uint16_t kTitleBlockSection = 3;
inline constexpr uint16_t kFirstFieldTag = 499;

// The format version every binary file records.
inline constexpr const char* kBinaryFormatVersion = "2.15";

}  // namespace zentaro
