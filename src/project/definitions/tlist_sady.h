#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "project/definitions/tlist_sady_predek.h"
#include "project/definitions/ttyp_sady.h"

namespace zentaro {

// A database id no loaded definition has: "Templates for database with ID %d doesn't exist.".
class EDefinitionNotFound : public std::runtime_error {
public:
    explicit EDefinitionNotFound(int32_t id);
};

// The built-in database definitions: those of the system definition file and of the separate
// definition files (*.ta2), with the version text of the delivered definitions.
//
// IDs are unique: a definition whose ID an earlier one holds is kept aside (Shadowed), out of
// every lookup, and reported in LoadMessages (a line each); its file is still written back with it.
class tlist_sady : public tlist_sady_predek {
public:
    // A model file keeps the database id in 16 bits.
    static constexpr int32_t kLastUserDefinitionId = 65535;

    using tlist_sady_predek::tlist_sady_predek;

    const char* ClassName() const override { return "tlist_sady"; }
    std::unique_ptr<TBase> CreateItem(ModelContext* owner) const override;

    ttyp_sady* GetItem(int index) const { return static_cast<ttyp_sady*>(TListCleared::GetItem(index)); }
    ttyp_sady* FindById(int32_t id) const { return static_cast<ttyp_sady*>(TListCleared::FindById(id)); }
    // The definition with that database id; EDefinitionNotFound when there is none.
    ttyp_sady& GetTypeSet(int32_t id) const;

    // Appends every SERVER of the file as a definition that has the file as its own file. All or
    // nothing, like LoadFromFile.
    void LoadSeparateFile(const std::filesystem::path& file);
    // Writes every definition that has its own file back to it, each file once with all of its
    // definitions. writePathOf maps the file a definition came from to the file to write.
    void SaveSeparateFiles(
        std::string_view xmlHeader,
        const std::function<std::filesystem::path(const std::filesystem::path&)>& writePathOf = nullptr) const;

    // A new definition of the user's own: the next free ID above the delivered ones. Raises
    // std::range_error when no ID up to kLastUserDefinitionId is left.
    ttyp_sady* AddUserDefinition();

    // Also the version and copies of the definitions kept aside.
    void CopyFrom(const tlist_sady_predek& source) override;
    void ClearAll() override;

    const std::vector<std::unique_ptr<ttyp_sady>>& Shadowed() const { return shadowed_; }

    std::string VERSION;  // of the delivered definitions

protected:
    std::unique_ptr<tlist_sady_predek> CreateEmptyList() const override;
    void TakeLoaded(tlist_sady_predek& loaded) override;
    void BeginLoad(const std::filesystem::path& file) override;
    void ReadDefinition(const TXmlElement& element) override;
    void ReadOtherChild(const TXmlElement& child) override;
    void WriteHead(StringList& lines) const override;
    // The definitions without an own file, the shadowed ones among them last.
    void WriteDefinitions(StringList& lines) const override;

private:
    // Appends the definition, or keeps it aside when its ID is taken; origin names its file.
    void AddDefinition(std::unique_ptr<ttyp_sady> definition, const std::string& origin);

    std::vector<std::unique_ptr<ttyp_sady>> shadowed_;
    std::string origin_;  // the file being read, for the messages
};

}  // namespace zentaro
