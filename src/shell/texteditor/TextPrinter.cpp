/*
 * Prints the text control with wider line spacing and page margins; the spacing is put back after
 * the run, since the control printed is the one the window shows.
 */
#include "shell/texteditor/TextPrinter.h"

#include <Qsci/qsciscintilla.h>

#include <QFontMetrics>

namespace zentaro {

void TextPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) {
    const double dpi = resolution();
    area.adjust(static_cast<int>(0.75 * dpi), static_cast<int>(0.75 * dpi), -static_cast<int>(0.5 * dpi),
                -static_cast<int>(0.75 * dpi));
}

int TextPrinter::Print(QsciScintilla& text) {
    // Lets the page area start at the paper's edge, so formatPage's margins are the whole margins.
    setFullPage(true);
    // Half the font's height on the printer, above and below each line.
    const int extra = QFontMetrics(text.font(), this).height() / 2;
    // An odd rest goes below: a height of 30 gives 15, split into 7 and 8.
    text.SendScintilla(QsciScintillaBase::SCI_SETEXTRAASCENT, extra / 2);
    text.SendScintilla(QsciScintillaBase::SCI_SETEXTRADESCENT, extra - extra / 2);
    const int pages = printRange(&text);
    text.SendScintilla(QsciScintillaBase::SCI_SETEXTRAASCENT, 0L);
    text.SendScintilla(QsciScintillaBase::SCI_SETEXTRADESCENT, 0L);
    return pages;
}

}  // namespace zentaro
