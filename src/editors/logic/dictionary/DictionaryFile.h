#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/xml/XmlZeroBytes.h"

namespace zentaro {

class ModelContext;
class TDict_item;

// A dictionary file ("*.dd2"): the types' Windows-1250 bytes as the model holds them, lines ended
// by CR LF. "<DICTLIST>", "<SERVERID>" with the database the data type IDs belong to, one
// DICTTYPE element per type (the type's own XML fields, texts escaped), "</DICTLIST>".
std::string WriteDictionaryFile(const std::vector<const TDict_item*>& types, int32_t serverId);

struct DictionaryFileContent {
    int32_t serverId = 0;  // 0 when the file names none
    std::vector<std::unique_ptr<TDict_item>> types;
    XmlZeroBytes zeroBytesLeftOut;  // of the file's texts
};

// The DICTLIST element of the text: its SERVERID and a type made for owner from each DICT or
// DICTTYPE element, IDs and GUIDs as the file gives them. A text that is not well-formed, or whose
// numbers or GUIDs do not convert, raises the parser's or the conversion's error.
DictionaryFileContent ReadDictionaryFile(const std::string& text, ModelContext& owner);

}  // namespace zentaro
