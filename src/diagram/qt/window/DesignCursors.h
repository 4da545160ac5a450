#pragma once

#include <QCursor>
#include <QString>
#include <functional>
#include <string>

#include "diagram/objects/DiagramCursor.h"

namespace zentaro {

// The diagram's numbered cursors: 1 new entity, 2 relationship, 3 title block, 4 note, 5 hand,
// 6 finger, 7 new process, 8 new data flow, 9 new data store, 10 new terminator.
inline constexpr int kCursorCount = 10;

// Loads the pictures (the SVG file of each cursor's name, as fileOf finds it); a missing picture
// leaves the arrow in its place.
void InstallCursors(const std::function<QString(const std::string& name)>& fileOf);
// The cursor of that number; the arrow for any other number or before InstallCursors.
QCursor DesignCursor(int number);
// The Qt cursor of a panel cursor; the attribute drag's own cursors are the window's.
QCursor PanelCursor(DiagramCursor cursor);

}  // namespace zentaro
