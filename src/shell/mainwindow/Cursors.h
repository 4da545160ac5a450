#pragma once

#include <QCursor>

namespace zentaro {

// The diagram's cursors by their fixed numbers: 1 new entity, 2 relationship, 3 title block,
// 4 note, 5 hand, 6 finger, 7 new process, 8 new data flow, 9 new data store, 10 new terminator.
inline constexpr int kCursorCount = 10;

// Loads the pictures (data/cursors); a missing picture leaves the arrow in its place.
void InstallCursors();
// The cursor of that number; the arrow for any other number or before InstallCursors.
QCursor DesignCursor(int number);

}  // namespace zentaro
