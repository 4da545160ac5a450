/*
 * Colours an editor's text by a highlighter definition. The font, colour and description methods
 * map a style number to its look: default, keyword, or one style per span counted from
 * kFirstSpanStyle. When QScintilla calls styleText, the lines are scanned one by one, and the span
 * left open by a line is stored as its line state, from which later calls resume.
 */
#include "shell/texteditor/HighlightLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QPalette>

#include "diagram/qt/QtConversions.h"
#include "shell/logic/highlight/HighlightScanner.h"

namespace zentaro {

// name_ reads definition_ because the parameter has been moved from; definition_ must therefore be
// declared before name_ in the class.
HighlightLexer::HighlightLexer(HighlighterDef definition, QObject* parent)
    : QsciLexerCustom(parent), definition_(std::move(definition)), name_(QByteArray::fromStdString(definition_.name)) {
    baseFont_ = QFont("Monospace");
    baseFont_.setStyleHint(QFont::Monospace);
    SetBaseFont(baseFont_);
}

// Fonts are stored per style, so a new base font must be written to them all; defaultFont derives
// bold and italic from it.
void HighlightLexer::SetBaseFont(const QFont& font) {
    baseFont_ = font;
    for (int style = 0; style < definition_.StyleCount(); ++style) {
        setFont(defaultFont(style), style);
    }
}

QString HighlightLexer::description(int style) const {
    if (style == HighlighterDef::kDefaultStyle) {
        return "Default";
    }
    if (style == HighlighterDef::kKeywordStyle) {
        return "Keyword";
    }
    const int span = style - HighlighterDef::kFirstSpanStyle;
    if (span >= 0 && span < static_cast<int>(definition_.spans.size())) {
        return QString::fromStdString(definition_.spans[span].start + " ... " + definition_.spans[span].end);
    }
    // An empty description marks a style number as unused to QScintilla. A span's description
    // holds at least the dots, so it is not empty.
    return {};
}

QColor HighlightLexer::defaultColor(int style) const {
    const int span = style - HighlighterDef::kFirstSpanStyle;
    if (span >= 0 && span < static_cast<int>(definition_.spans.size())) {
        return ToQColor(definition_.spans[span].color);
    }
    // Keywords share this colour with default text and differ by their bold font.
    return QApplication::palette().color(QPalette::Text);
}

QFont HighlightLexer::defaultFont(int style) const {
    QFont font = baseFont_;
    const int span = style - HighlighterDef::kFirstSpanStyle;
    font.setBold(style == HighlighterDef::kKeywordStyle);
    font.setItalic(span >= 0 && span < static_cast<int>(definition_.spans.size()) && definition_.spans[span].italic);
    return font;
}

QColor HighlightLexer::defaultPaper(int style) const {
    return QApplication::palette().color(QPalette::Base);
}

void HighlightLexer::styleText(int start, int end) {
    QsciScintilla* text = editor();
    if (text == nullptr) {
        return;
    }
    const int lineCount = text->lines();
    // Work starts at the beginning of the line holding start, since the open span is known only at
    // line ends.
    int line = static_cast<int>(text->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    const int lastLine = static_cast<int>(text->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end));
    // The line state holds the span open at the line's end, plus one.
    int openSpan =
        line > 0 ? static_cast<int>(text->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line - 1)) - 1 : -1;
    QByteArray buffer;
    for (; line < lineCount; ++line) {
        const long lineStart = text->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long length = text->SendScintilla(QsciScintillaBase::SCI_LINELENGTH, line);
        buffer.resize(length + 1);
        text->SendScintilla(QsciScintillaBase::SCI_GETLINE, line, buffer.data());
        int content = static_cast<int>(length);
        // The length includes the line end: "abc\r\n" has length 5 and content 3, so the scanner
        // does not see the line break.
        while (content > 0 && (buffer[content - 1] == '\n' || buffer[content - 1] == '\r')) {
            --content;
        }
        const LineStyles styles = ScanLine(definition_, std::string_view(buffer.constData(), content), openSpan);
        startStyling(static_cast<int>(lineStart));
        // Neighbouring bytes of one style are set in one call: A A A B B gives lengths 3 and 2.
        for (int i = 0; i < content;) {
            int j = i;
            while (j < content && styles.styles[j] == styles.styles[i]) {
                ++j;
            }
            setStyling(j - i, styles.styles[i]);
            i = j;
        }
        // The line-end bytes need a style too, so that the whole line counts as styled; they take
        // that of the span running on.
        const int lineEndStyle =
            styles.openSpan >= 0 ? HighlighterDef::SpanStyle(styles.openSpan) : HighlighterDef::kDefaultStyle;
        setStyling(static_cast<int>(length) - content, lineEndStyle);

        // Must be read before the new state is written, or the comparison below would find no
        // change.
        const int oldState = static_cast<int>(text->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line));
        text->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, styles.openSpan + 1);
        openSpan = styles.openSpan;
        // Beyond the asked range only while the carried span changes what follows.
        if (line >= lastLine && oldState == styles.openSpan + 1) {
            break;
        }
    }
}

}  // namespace zentaro
