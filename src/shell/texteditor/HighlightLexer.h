#pragma once

#include <Qsci/qscilexercustom.h>

#include <QFont>

#include "shell/logic/highlight/HighlighterDef.h"

namespace zentaro {

// A syntax highlighter of the text editors: its rules' scanner styles the text line by line, and
// a span that runs over a line break is carried in the line's state. Styles: 0 plain text, 1 a
// keyword (bold), 2 onwards the spans in table order. One lexer serves one text control.
class HighlightLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    explicit HighlightLexer(HighlighterDef definition, QObject* parent = nullptr);

    const HighlighterDef& Definition() const { return definition_; }
    // The text font; keywords and spans take their bold and italic on top of it.
    void SetBaseFont(const QFont& font);

    const char* language() const override { return name_.constData(); }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;
    void styleText(int start, int end) override;

private:
    HighlighterDef definition_;
    QByteArray name_;
    QFont baseFont_;
};

}  // namespace zentaro
