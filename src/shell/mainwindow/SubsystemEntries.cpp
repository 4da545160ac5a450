/*
 * Holds the one shared entry table, built on first use.
 */
#include "shell/mainwindow/SubsystemEntries.h"

namespace zentaro {

SubsystemEntries& Subsystems() {
    static SubsystemEntries entries;
    return entries;
}

}  // namespace zentaro
