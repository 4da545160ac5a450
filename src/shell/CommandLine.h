#pragma once

#include <QString>
#include <QStringList>

namespace zentaro {

// The program's command line: files to open, "/P file" or "-P file" to print a model and quit,
// "-embedding" when an automation client started the program. Switches compare without regard to
// case.
struct CommandLine {
    QStringList files;
    QString printFile;
    bool embedding = false;
};

// The arguments without the program's own name.
CommandLine ParseCommandLine(const QStringList& arguments);
// The same arguments with every file name (the print file included) made absolute against the
// folder; switches stay as they are.
QStringList WithAbsolutePaths(const QStringList& arguments, const QString& folder);

}  // namespace zentaro
