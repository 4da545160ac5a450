#pragma once

#include <Qsci/qsciprinter.h>

class QsciScintilla;

namespace zentaro {

// The printer of the text editors: the text with its highlighting within margins of 0.75 inch
// left, top and bottom and 0.5 inch right, one and a half lines of the text's font per line. The
// header and footer lines, 0.4 inch from the page edges, carry no text.
class TextPrinter : public QsciPrinter {
public:
    TextPrinter() = default;

    // Prints the whole text; the number of pages printed (0 when printing failed).
    int Print(QsciScintilla& text);

    void formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) override;
};

}  // namespace zentaro
