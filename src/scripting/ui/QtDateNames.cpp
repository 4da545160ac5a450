/*
 * Looks names and separators up in the system locale on every call and converts the text to
 * Windows-1250. Day numbers are shifted to Qt's numbering first, while month numbers go to Qt as
 * they are.
 */
#include "scripting/ui/QtDateNames.h"

#include <QLocale>

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

std::string ToScriptText(const QString& text) {
    return cp1250::FromUtf8(text.toStdString());
}

// Qt counts days from Monday (1) to Sunday (7).
int QtDay(int dayOfWeek) {
    // The callers count from Sunday: 1 (Sunday) becomes 7, 2 (Monday) becomes 1 and 7 (Saturday)
    // becomes 6.
    return dayOfWeek == 1 ? 7 : dayOfWeek - 1;
}

// The first character of the format that is no letter, quote or blank; the fallback without one.
std::string SeparatorOf(const QString& format, const char* fallback) {
    // "dd.MM.yyyy" gives "." and "H:mm" gives ":", since the letters before them are skipped.
    for (const QChar c : format) {
        if (!c.isLetter() && c != '\'' && !c.isSpace()) {
            return ToScriptText(QString(c));
        }
    }
    return fallback;
}

}  // namespace

std::string QtDateNames::ShortMonthName(int month) const {
    return ToScriptText(QLocale::system().monthName(month, QLocale::ShortFormat));
}

std::string QtDateNames::LongMonthName(int month) const {
    return ToScriptText(QLocale::system().monthName(month, QLocale::LongFormat));
}

std::string QtDateNames::ShortDayName(int dayOfWeek) const {
    return ToScriptText(QLocale::system().dayName(QtDay(dayOfWeek), QLocale::ShortFormat));
}

std::string QtDateNames::LongDayName(int dayOfWeek) const {
    return ToScriptText(QLocale::system().dayName(QtDay(dayOfWeek), QLocale::LongFormat));
}

std::string QtDateNames::DateSeparator() const {
    return SeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat), "/");
}

std::string QtDateNames::TimeSeparator() const {
    return SeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat), ":");
}

}  // namespace zentaro
