/*
 * Brings the templates and user editors of an exchange file that has been read into the built-in
 * definitions, the user's customisations and the open model. RunImport handles one file: it
 * refreshes the ID counters, settles the target database, registers a package, routes each ticked
 * item to a list by level or origin, and finally deals with the start event and start scripts.
 * Editors for the model's own database go into the shared editor copies instead of the definition
 * lists. MarkDuplicates makes similar lookups without changing anything, and BulkImport runs
 * RunImport over several files with one script question at the end.
 */
#include "generator/exchange/TemplateImport.h"

#include <algorithm>
#include <exception>

#include "generator/manager/UserEditorCopies.h"
#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"

namespace zentaro {

namespace {

using T = TTemplate;

// Keeps the order of first appearance. The comparison is exact, so RunImport passes names already
// in upper case.
void AddName(StringList& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

// Stricter than the test in AskStartEvent: a disabled template, or one without a language or
// MAINSCRIPT, can raise the question there but is not offered for running.
bool IsStartScript(const TTemplate& t) {
    return t.Selected && t.EVENTSCRIPTTYPE == 1 && t.ENABLED && t.LANGUAGE != T::kNoLanguage && t.MAINSCRIPT;
}

// Visits the templates of both layouts, ticked or not. The vectors are reached through const
// pointers, yet each still gets an item it may change, because constness does not pass through
// unique_ptr.
template <class Each>
void ForEachTemplate(ExchangeFile& file, Each&& each) {
    for (const auto* list : {&file.modelTemplates, &file.userDatabaseTemplates, &file.userSystemTemplates,
                             &file.databaseTemplates, &file.systemTemplates}) {
        for (const auto& t : *list) {
            each(*t);
        }
    }
    for (const auto* sets : {&file.systemSets, &file.userSets}) {
        for (const TemplateSet& set : *sets) {
            for (const auto& t : set.templates) {
                each(*t);
            }
        }
    }
}

template <class Each>
void ForEachEditor(ExchangeFile& file, Each&& each) {
    for (const auto* list : {&file.modelEditors, &file.userDatabaseEditors}) {
        for (const auto& e : *list) {
            each(*e);
        }
    }
    for (const auto* sets : {&file.systemSets, &file.userSets}) {
        for (const TemplateSet& set : *sets) {
            for (const auto& e : set.editors) {
                each(*e);
            }
        }
    }
}

// A new item of the list made from the imported one, appended with the list's next ID.
template <class Item, class List>
Item& AppendCopy(List& list, const Item& imported) {
    // The list itself creates the item, so it has the type and owner the list expects.
    std::unique_ptr<TBase> made = list.CreateItem(list.Owner());
    auto& item = static_cast<Item&>(*made);
    item.Assign(imported);
    // Set after Assign, so that an ID taken over from the file cannot replace the one the list
    // hands out.
    item.ID = list.NextId();
    // Ownership passes to the list here; the reference returned points at the item it now holds.
    list.Add(static_cast<Item*>(made.release()));
    return item;
}

// Returns the first editor that is not removed and has the same level and trimmed name, or null.
// The list keeps ownership.
TUserEdit* FindEditor(const TList_UserEdit& list, const TUserEdit& like) {
    for (int i = 0; i < list.Count(); ++i) {
        TUserEdit* e = list.GetItem(i);
        if (!e->IsRemoved() && e->LEVEL == like.LEVEL && SameTextTrim(e->NAME, like.NAME)) {
            return e;
        }
    }
    return nullptr;
}

}  // namespace

// Each text carries its level because the order shown differs from the level numbers, which start
// with kSystem and end with kModel.
std::vector<ImportChoice> ImportLevelChoices(bool expert) {
    std::vector<ImportChoice> choices{{"User-defined system templates", T::kUserSystem},
                                      {"User-defined database templates", T::kUserDatabase},
                                      {"Model templates", T::kModel}};
    if (expert) {
        choices.push_back({"Database templates!!", T::kDatabase});
        choices.push_back({"System templates!!", T::kSystem});
    }
    return choices;
}

std::vector<ImportChoice> ImportEditorChoices(bool expert) {
    std::vector<ImportChoice> choices{{"Database editors", TUserEdit::kFromUserDefinition},
                                      {"Model editors", TUserEdit::kFromModel}};
    if (expert) {
        choices.push_back({"Database system editors!!", TUserEdit::kFromSystemDefinition});
    }
    return choices;
}

// Without a loaded file the defaults of ImportControls stand.
ImportControls ImportControlsFor(const ExchangeFile* loaded) {
    ImportControls c;
    if (loaded == nullptr) {
        return c;
    }
    c.run = true;
    // ImportInto does not replace templates for a package whatever this setting says, so the
    // choice is not offered for one.
    c.equalNames = !loaded->isPackage;
    if (loaded->isPackage) {
        return c;
    }
    // Model templates and editors are routed in either layout; the rest only in the older one.
    c.modelTemplates = !loaded->modelTemplates.empty();
    c.modelEditors = !loaded->modelEditors.empty();
    if (loaded->olderLayout) {
        c.userDatabaseTemplates = !loaded->userDatabaseTemplates.empty();
        c.userSystemTemplates = !loaded->userSystemTemplates.empty();
        c.databaseTemplates = !loaded->databaseTemplates.empty();
        c.systemTemplates = !loaded->systemTemplates.empty();
        c.userDatabaseEditors = !loaded->userDatabaseEditors.empty();
    }
    return c;
}

// Holds references to the arguments and the report of one RunImport call and must not outlive it.
struct TemplateImport::Run {
    ExchangeFile& file;
    const ImportSettings& settings;
    int32_t database;  // of the templates and editors the file does not place itself
    ImportReport& report;
};

TemplateImport::TemplateImport(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& copies,
                               const ImportServices& services)
    : definitions_(definitions), model_(model), copies_(copies), services_(services) {}

// The built-in definitions supply the name. RunImport also calls this for its effect alone, to
// stop on an ID that no definition has.
std::string TemplateImport::DatabaseName(int32_t id) const {
    return definitions_.TypeSets.GetTypeSet(id).NAME;
}

// An empty result means there is nothing to warn about: the file names no database, names the
// model's, or is a package with nothing that belongs to one database.
std::string TemplateImport::DatabaseWarning(const ExchangeFile& file) const {
    if (!file.databaseId || *file.databaseId == model_.DATABASEID || (file.isPackage && !file.HoldsDatabaseParts())) {
        return {};
    }
    return Format("Currently open model: %s\r\nImported file %s", DatabaseName(model_.DATABASEID).c_str(),
                  DatabaseName(*file.databaseId).c_str());
}

// databaseId matters for the two database levels alone. Null means that the database has no
// definition of that kind, or that the level is unknown; otherwise the list still belongs to the
// store or the model.
TTemplateList* TemplateImport::LevelList(uint8_t level, int32_t databaseId) const {
    switch (level) {
        case T::kSystem:
            return &definitions_.TypeSets.SystemTemplates;
        case T::kUserSystem:
            return &definitions_.CustomTypeSets.SystemTemplates;
        case T::kDatabase: {
            ttyp_sady* definition = definitions_.TypeSets.FindById(databaseId);
            return definition != nullptr ? &definition->Templates : nullptr;
        }
        case T::kUserDatabase: {
            TCustom_Typ_Sady* customisation = definitions_.CustomTypeSets.FindTypeSet(databaseId);
            return customisation != nullptr ? &customisation->Templates : nullptr;
        }
        case T::kModel:
            return &model_.ModelTemplates;
        default:
            return nullptr;
    }
}

// The set holds addresses of items inside file, so it is of use only while file lives and keeps
// its items. Ticks play no part: an unticked item with an equal is marked too.
std::unordered_set<const TBase*> TemplateImport::MarkDuplicates(const ExchangeFile& file,
                                                                const ImportSettings& settings) const {
    std::unordered_set<const TBase*> marked;
    const auto markTemplates = [&](const ExchangeFile::Templates& read, uint8_t level, int32_t database) {
        const TTemplateList* list = LevelList(level, database);
        for (const auto& t : read) {
            // Name, level and LANGUAGEWIN together make a duplicate, the same lookup ImportInto
            // does. A template of the same name in another language is not marked.
            if (list != nullptr && list->FindByLevel(t->NAME, level, t->LANGUAGEWIN) != nullptr) {
                marked.insert(t.get());
            }
        }
    };
    // Items outside the sets are compared with the model's database, whatever database the file
    // names.
    const int32_t database = model_.DATABASEID;
    markTemplates(file.modelTemplates, settings.modelTemplates, database);
    markTemplates(file.userDatabaseTemplates, settings.userDatabaseTemplates, database);
    markTemplates(file.userSystemTemplates, settings.userSystemTemplates, database);
    markTemplates(file.databaseTemplates, settings.databaseTemplates, database);
    markTemplates(file.systemTemplates, settings.systemTemplates, database);

    const auto editorList = [&](uint8_t origin) -> const TList_UserEdit* {
        if (origin == TUserEdit::kFromModel) {
            return &model_.UserEditors;
        }
        TCustom_Typ_Sady* customisation = definitions_.CustomTypeSets.FindTypeSet(database);
        return origin == TUserEdit::kFromUserDefinition && customisation != nullptr ? &customisation->UserEdits
                                                                                    : nullptr;
    };
    const auto markEditors = [&](const ExchangeFile::Editors& read, uint8_t origin) {
        const TList_UserEdit* list = editorList(origin);
        for (const auto& e : read) {
            if (list != nullptr && !e->IsRemoved() && FindEditor(*list, *e) != nullptr) {
                marked.insert(e.get());
            }
        }
    };
    markEditors(file.modelEditors, settings.modelEditors);
    markEditors(file.userDatabaseEditors, settings.userDatabaseEditors);

    for (const auto* sets : {&file.systemSets, &file.userSets}) {
        for (const TemplateSet& set : *sets) {
            // systemPackage alone picks the side for both kinds of set, so with it on even the
            // user's sets are compared with the built-in definitions. ImportSetTemplate and
            // ImportSetEditor choose in the same way.
            TTyp_sady_predek* definition =
                settings.systemPackage
                    ? static_cast<TTyp_sady_predek*>(definitions_.TypeSets.FindById(set.databaseId))
                    : static_cast<TTyp_sady_predek*>(definitions_.CustomTypeSets.FindTypeSet(set.databaseId));
            // Nothing can be equal where no definition exists; RunImport reports such a set.
            if (definition == nullptr) {
                continue;
            }
            const uint8_t level = settings.systemPackage ? T::kDatabase : T::kUserDatabase;
            for (const auto& t : set.templates) {
                if (definition->Templates.FindByLevel(t->NAME, level, t->LANGUAGEWIN) != nullptr) {
                    marked.insert(t.get());
                }
            }
            for (const auto& e : set.editors) {
                if (FindEditor(definition->UserEdits, *e) != nullptr) {
                    marked.insert(e.get());
                }
            }
        }
    }
    return marked;
}

// Either overwrites the equal template in place or appends a copy beside it. An overwritten one
// keeps its position but takes a new ID: with ID 5 and 12 as the next ID, it ends as 12.
void TemplateImport::ImportInto(Run& run, TTemplateList& list, const TTemplate& t, uint8_t level) {
    TTemplate* found = list.FindByLevel(t.NAME, level, t.LANGUAGEWIN);
    // A package does not overwrite: its templates are appended as its own members, and the user's
    // template of that name survives.
    if (found != nullptr && run.settings.equalNames == EqualNames::Replace && !run.file.isPackage) {
        found->Assign(t);
        // The file's level may differ from the target, as when a model template is imported as a
        // user system template, so it is set again after Assign.
        found->LEVEL = level;
        found->ID = list.NextId();
        return;
    }
    AppendCopy(list, t).LEVEL = level;
    // found was looked up before the copy was appended, so it is the older template. It gives way
    // only to an enabled newcomer; a disabled import leaves it running.
    if (found != nullptr && t.ENABLED) {
        found->ENABLED = false;
    }
}

// Works out the target level of a template that stands outside the sets, then imports it into that
// level's list for the run's database.
void TemplateImport::ImportTemplate(Run& run, const TTemplate& t, uint8_t sourceLevel) {
    if (!t.Selected) {
        return;
    }
    const ImportSettings& s = run.settings;
    uint8_t level = sourceLevel;
    // A package keeps the kind of level, system or database, and systemPackage decides between
    // built-in and user. A model template first takes the level chosen for model templates: with
    // kUserDatabase chosen and systemPackage on, it ends at kDatabase. If kModel is chosen,
    // neither branch below applies and it stays in the model.
    if (run.file.isPackage) {
        if (sourceLevel == T::kModel) {
            level = s.modelTemplates;
        }
        if (level == T::kSystem || level == T::kUserSystem) {
            level = s.systemPackage ? T::kSystem : T::kUserSystem;
        } else if (level == T::kDatabase || level == T::kUserDatabase) {
            level = s.systemPackage ? T::kDatabase : T::kUserDatabase;
        }
    } else {
        // Indexed by the source level, so the entries must stay in the order of the level numbers.
        // kModel is 4 and picks the last one, modelTemplates. The callers pass level constants,
        // which keeps the index in range.
        const uint8_t byLevel[] = {s.systemTemplates, s.userSystemTemplates, s.databaseTemplates,
                                   s.userDatabaseTemplates, s.modelTemplates};
        level = byLevel[sourceLevel];
    }
    TTemplateList* list = LevelList(level, run.database);
    // A missing list costs this one template, which is named in the report, and the import goes
    // on.
    if (list == nullptr) {
        run.report.notImported.push_back(Format("%s: the database with ID %d has no user-defined templates",
                                                t.NAME.c_str(), static_cast<int>(run.database)));
        return;
    }
    ImportInto(run, *list, t, level);
}

// A set names its own database, so run.database is not used here. RunImport has already reported
// and skipped sets without a definition, hence no message when the list is missing.
void TemplateImport::ImportSetTemplate(Run& run, const TTemplate& t, const TemplateSet& set) {
    if (!t.Selected) {
        return;
    }
    const uint8_t level = run.settings.systemPackage ? T::kDatabase : T::kUserDatabase;
    if (TTemplateList* list = LevelList(level, set.databaseId)) {
        ImportInto(run, *list, t, level);
    }
}

// Takes one of two ways. Editors of the model's database are changed in copies_, and those of
// another database directly in the definition's list. Both treat an equal name alike: Replace
// overwrites the match, otherwise the import is added and an enabled one disables the match.
void TemplateImport::ImportEditorInto(Run& run, const TUserEdit& e, uint8_t origin, int32_t databaseId) {
    const bool replace = run.settings.equalNames == EqualNames::Replace;
    if (databaseId == model_.DATABASEID) {
        TUserEdit* match = nullptr;
        for (const auto& copy : copies_.Copies()) {
            // The copies of all origins share one container, so the origin has to match as well as
            // the level and name.
            if (!copy->IsRemoved() && copy->Origin == origin && copy->LEVEL == e.LEVEL &&
                SameTextTrim(copy->NAME, e.NAME)) {
                match = copy.get();
                break;
            }
        }
        if (match != nullptr && replace) {
            // The copy keeps its ID, so applying the copies updates its editor.
            const int32_t id = match->ID;
            match->Assign(e);
            match->ID = id;
            match->Origin = origin;
            match->MarkModified();
            return;
        }
        // Built in full before Add takes it over; afterwards the local pointer is empty and must
        // not be used.
        auto copy = std::make_unique<TUserEdit>(&model_);
        copy->Assign(e);
        copy->Origin = origin;
        // The ID comes from the list that the origin stands for, not from the container of copies.
        if (TList_UserEdit* list = copies_.ListOf(origin)) {
            copy->ID = list->NextId();
        }
        copies_.Add(std::move(copy));
        // match still points at a live item after Add, because the container holds pointers and
        // not the editors themselves.
        if (match != nullptr && e.ENABLED) {
            match->ENABLED = false;
            match->MarkModified();
        }
        return;
    }
    // Only the two definition origins have a list outside the model. ImportUserEditor has already
    // dropped model editors meant for another database.
    TList_UserEdit* list = nullptr;
    if (origin == TUserEdit::kFromSystemDefinition) {
        if (ttyp_sady* definition = definitions_.TypeSets.FindById(databaseId)) {
            list = &definition->UserEdits;
        }
    } else if (origin == TUserEdit::kFromUserDefinition) {
        if (TCustom_Typ_Sady* customisation = definitions_.CustomTypeSets.FindTypeSet(databaseId)) {
            list = &customisation->UserEdits;
        }
    }
    if (list == nullptr) {
        return;
    }
    TUserEdit* match = FindEditor(*list, e);
    if (match != nullptr && replace) {
        match->Assign(e);
        // Unlike a replaced copy above, an editor replaced in a definition's list gets a new ID.
        match->ID = list->NextId();
        return;
    }
    AppendCopy(*list, e);
    if (match != nullptr && e.ENABLED) {
        match->ENABLED = false;
    }
}

void TemplateImport::ImportSetEditor(Run& run, const TUserEdit& e, const TemplateSet& set) {
    if (e.Selected) {
        ImportEditorInto(run, e,
                         run.settings.systemPackage ? TUserEdit::kFromSystemDefinition : TUserEdit::kFromUserDefinition,
                         set.databaseId);
    }
}

// source 1 stands for the user's database editors; any other value is treated as the model's.
void TemplateImport::ImportUserEditor(Run& run, const TUserEdit& e, int source) {
    if (!e.Selected) {
        return;
    }
    uint8_t origin = source == 1 ? run.settings.userDatabaseEditors : run.settings.modelEditors;
    // A system package turns the user's definitions into the built-in ones. Editors routed to the
    // model are not affected.
    if (run.settings.systemPackage && origin == TUserEdit::kFromUserDefinition) {
        origin = TUserEdit::kFromSystemDefinition;
    }
    // The model's editors belong to no other database.
    if (origin == TUserEdit::kFromModel && run.database != model_.DATABASEID) {
        return;
    }
    ImportEditorInto(run, e, origin, run.database);
}

namespace {

// Makes the same lookups as LevelList does for the database levels, so a set that passes has a
// list to go into.
bool SetDefined(const DefinitionStore& definitions, const TemplateSet& set, bool system) {
    return system ? definitions.TypeSets.FindById(set.databaseId) != nullptr
                  : definitions.CustomTypeSets.FindTypeSet(set.databaseId) != nullptr;
}

}  // namespace

ImportReport TemplateImport::RunImport(ExchangeFile& file, const ImportSettings& settings, bool bulk) {
    ImportReport report;
    // NextId is used for every item appended below, so the counters are first brought in line with
    // the IDs the lists hold now.
    for (TTemplateList* list : {&definitions_.TypeSets.SystemTemplates, &definitions_.CustomTypeSets.SystemTemplates}) {
        list->RecalcMaxId();
    }
    for (tlist_sady_predek* lists : {static_cast<tlist_sady_predek*>(&definitions_.TypeSets),
                                     static_cast<tlist_sady_predek*>(&definitions_.CustomTypeSets)}) {
        for (int i = 0; i < lists->Count(); ++i) {
            auto& definition = static_cast<TTyp_sady_predek&>(*lists->TListCleared::GetItem(i));
            definition.Templates.RecalcMaxId();
            definition.UserEdits.RecalcMaxId();
        }
    }

    // A bulk import asks nothing about the place and uses the database each file names.
    ImportPlace place = bulk ? ImportPlace::FileDatabase : ImportPlace::ModelDatabase;
    const bool otherDatabase = file.databaseId && *file.databaseId != model_.DATABASEID;
    // Only the older layout leaves the place open, since sets carry their own database IDs. A
    // package without database parts is not asked about, as nothing in it depends on the answer.
    if (file.olderLayout && otherDatabase && !bulk && (!file.isPackage || file.HoldsDatabaseParts())) {
        place = services_.whereToImport(DatabaseName(*file.databaseId), DatabaseName(model_.DATABASEID));
        if (place == ImportPlace::Nothing) {
            return report;
        }
    }
    // With model database 3 and a file from 7, an ordinary file goes to 7 when FileDatabase was
    // chosen and to 3 otherwise. A file that names no database goes to the model's.
    const bool fileDatabase = file.databaseId && (file.isPackage || place == ImportPlace::FileDatabase);
    const int32_t database = fileDatabase ? *file.databaseId : model_.DATABASEID;
    // Checked before anything is imported: a database no definition has.
    DatabaseName(database);

    if (file.isPackage) {
        TList_Packages& packages =
            settings.systemPackage ? definitions_.TypeSets.Packages : definitions_.CustomTypeSets.Packages;
        // Both lists are searched, not just the target, so a package cannot be registered once as
        // built-in and again as the user's. This runs before AddNew, so a refused package leaves
        // no entry.
        for (TList_Packages* list : {&definitions_.CustomTypeSets.Packages, &definitions_.TypeSets.Packages}) {
            if (const TBase* existing = list->FindByGuid(file.packageGuid)) {
                services_.prompt.Ask(Format(kPackageExists, file.packageName.c_str(), existing->NAME.c_str()),
                                     PromptIcon::Warning, PromptButtons::Cancel);
                return report;
            }
        }
        auto& package = static_cast<TPackage&>(*packages.AddNew());
        package.ENABLED = true;
        package.COMPANY = file.company;
        package.AUTHOR = file.author;
        package.NAME = file.packageName;
        package.VERSION = file.version;
        package.GUID = file.packageGuid;
        package.FILENAME = file.fileName;
        package.DESCRIPTION = file.description;
        // The GUID is put on the items as read, and so must come before the loops below copy them.
        // It is what ties a template or editor to its package: the export ticks a package's
        // members by it.
        ForEachTemplate(file, [&](TTemplate& t) { t.PACKAGEGUID = file.packageGuid; });
        ForEachEditor(file, [&](TUserEdit& e) { e.PACKAGEGUID = file.packageGuid; });
    }

    // Items go in one at a time, and each is compared with the list as it then stands. Two
    // ordinary templates of the same name and language routed to one level therefore meet: with
    // Replace, the second overwrites the first.
    Run run{file, settings, database, report};
    for (const auto& t : file.modelTemplates) {
        ImportTemplate(run, *t, T::kModel);
    }
    for (const auto& t : file.userDatabaseTemplates) {
        ImportTemplate(run, *t, T::kUserDatabase);
    }
    for (const auto& t : file.userSystemTemplates) {
        ImportTemplate(run, *t, T::kUserSystem);
    }
    for (const auto* sets : {&file.systemSets, &file.userSets}) {
        for (const TemplateSet& set : *sets) {
            // Checked once for the whole set, so a missing database gives one line in the report
            // instead of one for each item.
            if (!SetDefined(definitions_, set, settings.systemPackage)) {
                report.notImported.push_back(Format("The %s of the database with ID %d: no such database definition",
                                                    set.kind == TemplateSet::kTemplates ? "templates" : "editors",
                                                    static_cast<int>(set.databaseId)));
                continue;
            }
            for (const auto& t : set.templates) {
                ImportSetTemplate(run, *t, set);
            }
            for (const auto& e : set.editors) {
                ImportSetEditor(run, *e, set);
            }
        }
    }
    for (const auto& t : file.systemTemplates) {
        ImportTemplate(run, *t, T::kSystem);
    }
    for (const auto& t : file.databaseTemplates) {
        ImportTemplate(run, *t, T::kDatabase);
    }
    for (const auto& e : file.userDatabaseEditors) {
        ImportUserEditor(run, *e, 1);
    }
    for (const auto& e : file.modelEditors) {
        ImportUserEditor(run, *e, 0);
    }
    // Means that the run went through, not that everything arrived; what had no place is listed in
    // notImported.
    report.imported = true;

    AskStartEvent(file);
    const auto collect = [&report](const ExchangeFile::Templates& list) {
        for (const auto& t : list) {
            if (IsStartScript(*t)) {
                // Upper case makes names that differ only in case count as one script.
                AddName(report.startScripts, cp1250::UpperCase(t->NAME));
            }
        }
    };
    // Start scripts are taken from the user's templates alone; built-in and model templates are
    // not offered.
    collect(file.userDatabaseTemplates);
    collect(file.userSystemTemplates);
    for (const TemplateSet& set : file.userSets) {
        collect(set.templates);
    }
    // In a bulk import the names go back in the report, and BulkImport asks once for all files.
    if (!bulk) {
        RunStartScripts(report.startScripts);
    }
    return report;
}

// Asks at most once per file, and not at all when the start event is already on.
void TemplateImport::AskStartEvent(const ExchangeFile& file) {
    if (services_.settings.StartEventEnabled) {
        return;
    }
    bool startEvent = false;
    // With selectedOnly false an unticked template counts too. The two lists of the older layout
    // are checked by tick, the sets as a whole.
    const auto check = [&startEvent](const ExchangeFile::Templates& list, bool selectedOnly) {
        for (const auto& t : list) {
            startEvent = startEvent || ((t->Selected || !selectedOnly) && t->EVENTSCRIPTTYPE == 1);
        }
    };
    check(file.userDatabaseTemplates, true);
    check(file.userSystemTemplates, true);
    for (const auto* sets : {&file.systemSets, &file.userSets}) {
        for (const TemplateSet& set : *sets) {
            check(set.templates, false);
        }
    }
    if (startEvent && services_.prompt.Ask(kStartEventQuestion, PromptIcon::Question, PromptButtons::YesNoCancel) ==
                          PromptAnswer::Yes) {
        services_.settings.StartEventEnabled = true;
        // The callback is optional; without it the changed setting stays in memory.
        if (services_.saveSettings) {
            services_.saveSettings();
        }
    }
}

// One question covers all the names, and they run in the order collected. Without names or a
// callback to run them, nothing is asked.
void TemplateImport::RunStartScripts(const StringList& names) {
    if (names.empty() || !services_.runStartScript) {
        return;
    }
    std::string list;
    for (const std::string& name : names) {
        list += name + "\r\n";
    }
    if (services_.prompt.Ask(Format(kRunStartScriptsQuestion, list.c_str()), PromptIcon::Question,
                             PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    for (const std::string& name : names) {
        services_.runStartScript(name);
    }
}

// Reads and imports the listed files in order and returns a text that names each with its notes.
// An empty result means the user declined at the start and no file was read.
std::string TemplateImport::BulkImport(const std::filesystem::path& folder, const StringList& files,
                                       const ImportSettings& settings, bool expert) {
    if (!settings.systemPackage && services_.prompt.Ask(kNotSystemPackageQuestion, PromptIcon::Warning,
                                                        PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return {};
    }
    std::string text = "\r\n";
    // Gathered across files, so a script that several files bring is offered once.
    StringList startScripts;
    for (const std::string& line : files) {
        if (IsBlank(line)) {
            continue;
        }
        // Blanks around a name are dropped. An absolute path in the list replaces folder, as the
        // path operator / does.
        const std::filesystem::path path = folder / TrimBlanks(line);
        try {
            ExchangeFile file = ReadExchangeFile(path, expert, &model_);
            ImportReport report = RunImport(file, settings, true);
            text += path.string() + "\r\n";
            if (!file.loadNote.empty()) {
                text += "  " + file.loadNote + "\r\n";
            }
            for (const std::string& part : report.notImported) {
                text += "  " + part + "\r\n";
            }
            // The names arrive in upper case from RunImport, which the exact comparison in AddName
            // needs.
            for (const std::string& name : report.startScripts) {
                AddName(startScripts, name);
            }
        } catch (const std::exception& error) {
            // The first file that raises an error ends the loop. Files before it stay imported,
            // and the text shows where it stopped.
            text += Format("Not imported: %s\r\n%s\r\n", path.string().c_str(), error.what());
            break;
        }
    }
    // Runs after the loop even when an error ended it, so the scripts of the files already
    // imported are still offered.
    RunStartScripts(startScripts);
    return Format("Imported %s", text.c_str());
}

}  // namespace zentaro
