#pragma once

#include <QIcon>
#include <QObject>
#include <vector>

#include "shell/logic/highlight/HighlighterDef.h"

namespace zentaro {

class HighlightLexer;
struct GlobalSettings;

// The shared highlighters and the shared picture list. The SQL highlighter takes its string and
// comment colours from the settings when the module is created, so a change shows from the next
// start. A text control gets a lexer of its own made from one of the definitions, as a lexer
// serves one control at a time.
class TDataModule1 {
public:
    TDataModule1(uint32_t stringColor, uint32_t commentColor);

    const HighlighterDef& ExtHighlighter1() const { return sql_; }
    const HighlighterDef& hl_jscript() const { return jscript_; }
    const HighlighterDef& hl_vbscript() const { return vbscript_; }
    const HighlighterDef& hl_templ() const { return templ_; }

    // A lexer for one text control, owned by parent.
    HighlightLexer* CreateLexer(const HighlighterDef& definition, QObject* parent) const;

    // 16 x 16 pictures: 0 and 1 empty, 2 a page, 3 the page crossed out in red, 4 a yellow S-shaped
    // sign, 5 crossed out, 6 a cyan one, 7 crossed out, 8 a yellow disc, 9 crossed out, 10 a green
    // S-shaped sign, 11 crossed out, 12 a red exclamation mark.
    const std::vector<QIcon>& IL1010() const;

private:
    HighlighterDef sql_;
    HighlighterDef jscript_;
    HighlighterDef vbscript_;
    HighlighterDef templ_;
    mutable std::vector<QIcon> images_;
};

// The one data module, made on first use with the colours the settings hold then.
TDataModule1& DataModule1(const GlobalSettings& settings);

}  // namespace zentaro
