#pragma once

#include <string>
#include <string_view>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// What a view's, procedure's or trigger's text makes.
enum class CreatedKind { Trigger, Procedure, View };

// The name that the first CREATE ... TRIGGER (PROCEDURE or FUNCTION; VIEW) of the text makes, as the
// text writes it: its parts with their delimiters, joined by "." (sales."Order View"). The label when
// the text names it through its placeholder (%TRIGGERNAME%, %PROCEDURENAME%, %VIEWNAME%) or makes no
// such object, so that a text written without a name of its own is made under its label.
std::string SqlCreatedName(std::string_view text, std::string_view label, CreatedKind kind,
                           const SqlLexicon& lexicon = {});

}  // namespace zentaro
