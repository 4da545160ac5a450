#pragma once

#include <string>
#include <string_view>

namespace zentaro::access {

// A text from a server (UTF-8) in Windows-1250, every character without a form there spelled with
// letters and digits: Latin letters without their marks ("Ñ" gives "N", "Æ" "AE"), Cyrillic
// transliterated ("Имя" gives "Imya"), anything else as "u" and its code in hex ("客" gives
// "u5BA2"). A text that would spell to nothing but blanks (a lone "ъ") is spelled by the codes of
// all its characters without a form ("u044A"). A sequence that is no UTF-8 becomes '?'. `spelled`
// counts the characters spelled so.
std::string SpellInCp1250(std::string_view utf8, size_t& spelled);

// The text with every character that Windows-1250 lacks written as "\uXXXX" (or "\U00XXXXXX"
// beyond the first plane): a Windows-1250 text that keeps the whole original.
std::string EscapedOriginal(std::string_view utf8);

}  // namespace zentaro::access
