/*
 * Splits the arguments into files and switches in one shared walk, ForEachFile, so that parsing
 * and path conversion agree on what counts as a file. The walk reports positions, not texts, which
 * lets WithAbsolutePaths replace entries in place.
 */
#include "shell/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace zentaro {

namespace {

bool IsPrintSwitch(const QString& argument) {
    return argument.compare("/P", Qt::CaseInsensitive) == 0 || argument.compare("-P", Qt::CaseInsensitive) == 0;
}

bool IsEmbeddingSwitch(const QString& argument) {
    return argument.compare("-embedding", Qt::CaseInsensitive) == 0;
}

// Calls onFile for every argument that names a file, with its index.
template <class OnFile>
void ForEachFile(const QStringList& arguments, OnFile onFile, CommandLine* parsed) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (IsEmbeddingSwitch(argument)) {
            if (parsed != nullptr) {
                parsed->embedding = true;
            }
        } else if (IsPrintSwitch(argument)) {
            // The argument after the switch is taken as the file whatever it looks like, and ++i
            // keeps it from being visited again. A switch at the very end is ignored.
            if (i + 1 < arguments.size()) {
                ++i;
                onFile(i, true);
            }
        } else {
            onFile(i, false);
        }
    }
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine parsed;
    ForEachFile(
        arguments,
        [&](int index, bool print) {
            if (print) {
                // With several print switches the last file wins.
                parsed.printFile = arguments[index];
            } else {
                parsed.files.append(arguments[index]);
            }
        },
        &parsed);
    return parsed;
}

QStringList WithAbsolutePaths(const QStringList& arguments, const QString& folder) {
    QStringList result = arguments;
    const QDir base(folder);
    ForEachFile(
        arguments,
        [&](int index, bool) {
            // A blank argument stays as it is, since resolving it would turn it into the folder
            // itself.
            if (!arguments[index].trimmed().isEmpty()) {
                result[index] = QDir::cleanPath(base.absoluteFilePath(arguments[index]));
            }
        },
        nullptr);
    return result;
}

}  // namespace zentaro
