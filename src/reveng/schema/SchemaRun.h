#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace zentaro {

class GlobalContext;
class TProjekt;
class TSchema;
class UiPrompt;

// What a schema run needs of the program beyond the schema: the window of the new model and the
// save dialog of the schema dump. The shell implements it; tests use fakes.
class SchemaRunHost {
public:
    virtual ~SchemaRunHost() = default;
    // Opens a window on the finished model, which then owns it, and lays its diagram out on the
    // grid when asked. False when no window opened: the model stays with the caller.
    virtual bool OpenModelWindow(std::unique_ptr<TProjekt>& model, bool autoLayout) = 0;
    // The file the schema dump goes to ("error.xml", XML files); nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseDumpFile() = 0;
    // Moves the entities of a model whose window is open apart where their boxes overlap.
    virtual void SpreadOverlappingEntities(TProjekt& /*model*/) {}
};

// Where the fatal-error box asks users to send the schema dump.
inline constexpr const char* kSupportAddress = "support@zentaro.example.org";

// ConvertToModel; a fatal error first shows its box, offering to save the schema dump (a file
// error then replaces the fatal error), and is passed on.
void ConvertWithDumpOffer(TSchema& schema, TProjekt& project, UiPrompt& prompt, SchemaRunHost& host);

// Builds a new model from the schema's records and hands it to its window. The model is one of the
// program's open models only while it is built and once its window has it: a fatal error ends the
// run quietly after its box, every other error (and a window that could not be opened) reaches
// the caller, and in each case the half-built model is gone. The schema's Model changes only when
// a run succeeded.
void RunSchema(TSchema& schema, GlobalContext& global, SchemaRunHost& host);

// The last step of every reverse engineering: the finished model, its IDs recounted, goes to its
// window. When no window opened the model is freed and the error says so.
TProjekt& OpenBuiltModel(std::unique_ptr<TProjekt> model, bool autoLayout, SchemaRunHost& host);

// OpenBuiltModel for an engine that placed the entities on a fixed grid: where their boxes overlap
// they are moved apart.
TProjekt& OpenGriddedModel(std::unique_ptr<TProjekt> model, SchemaRunHost& host);

}  // namespace zentaro
