#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "model/base/ModelContext.h"
#include "model/common/Text.h"

// What the model files tell the user: failures, damaged references after a load, and what a save
// could not keep. Each is one message box.
namespace zentaro {

class TBase;
class TProjekt;

// ".dmx" in any letter case, blanks around ignored.
bool IsXmlModelFile(const std::filesystem::path& file);

// The object as messages name it: its kind, NAME and ID ("Attribute \"Id\" (ID 4)").
std::string DescribeObject(ListKind kind, const TBase& object);
// The lines joined by line breaks; beyond 20 of them the rest is counted ("... and 7 more").
std::string ListedLines(const StringList& lines);

// One error box with a Cancel button: the failure, and which file was not loaded.
void ShowLoadFailure(TProjekt& model, const std::filesystem::path& file, const std::string& message);
// Runs the load, which answers its note for the user (empty for none); a failure is shown as one
// box and answers false. After a success the model is unmodified, and the note and then its
// damaged references are shown, each as one warning. unreadable: the message for an object of a
// kind that cannot be read (its list raises EAbstractError).
bool ReportedLoad(TProjekt& model, const std::filesystem::path& file, const char* unreadable,
                  const std::function<std::string()>& load);
// One warning box listing FindDamagedReferences, when there are any.
void ShowDamagedReferences(TProjekt& model, const std::filesystem::path& file);

}  // namespace zentaro
