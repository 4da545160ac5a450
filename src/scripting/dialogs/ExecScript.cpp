/*
 * Lets the user pick a template and one of its language versions, then runs its script with the
 * dialog's objects. Init builds the objects and the template list; from there a choice flows
 * through TemplateChanged, FillLanguages and ChooseLanguage, which runs "DefineVariables" so that
 * the view can build its input controls. Run later executes the entry function with the values
 * read back from those controls. stop_ exists for the length of a run and is what MayClose uses to
 * end it. Derived dialogs join in through virtual steps such as AcceptTemplate, PrepareRun and
 * RegisterScriptObjects.
 */
#include "scripting/dialogs/ExecScript.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/ModelScripts.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TListScriptLang.h"
#include "project/templates/TTemplateList.h"
#include "scripting/dialogs/ExecScriptView.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TCustomListFactory.h"
#include "scripting/objects/TSysUtils.h"
#include "scripting/objects/TTextStream.h"
#include "scripting/runner/TemplateRun.h"

namespace zentaro {

namespace {

// A template without a language skips the definition pass, and Run hands it to RunWithoutScript.
bool HasScript(const TTemplate& candidate) {
    return candidate.LANGUAGE != TTemplate::kNoLanguage;
}

// A version in the user's language: the default language, or English.
bool InUserLanguage(const TTemplate& candidate, const std::string& defaultLanguage) {
    return cp1250::SameText(candidate.LANGUAGEWIN, defaultLanguage) || cp1250::SameText(candidate.LANGUAGEWIN, "ENU");
}

}  // namespace

// The order is a precedence: for the same name and language the first list wins, so the model's
// own templates come before those of its type sets and the shared definitions. The result borrows
// the lists, which must outlive it.
std::vector<const TTemplateList*> ExecScriptTemplateSources(const ScriptingContext& context, TProjekt* model) {
    std::vector<const TTemplateList*> sources;
    if (model != nullptr) {
        sources.push_back(&model->ModelTemplates);
        if (const TCustom_Typ_Sady* custom = model->CustomTypeSet()) {
            sources.push_back(&custom->Templates);
        }
        if (const ttyp_sady* builtIn = model->TypeSet()) {
            sources.push_back(&builtIn->Templates);
        }
    }
    if (context.definitions != nullptr) {
        sources.push_back(&context.definitions->CustomTypeSets.SystemTemplates);
        sources.push_back(&context.definitions->TypeSets.SystemTemplates);
    }
    return sources;
}

ExecScript::ExecScript(Setup setup)
    : context_(setup.context),
      view_(setup.view),
      model_(setup.model),
      sources_(std::move(setup.sources)),
      languages_(std::move(setup.languages)),
      defaultLanguage_(std::move(setup.defaultLanguage)),
      variables_(std::make_unique<TVariables>()),
      translator_(std::make_unique<TZNAO_Translator>()) {
    // Without date texts there is no log object; the code that uses log_ checks for null.
    if (context_.dates != nullptr) {
        // The log lets the dialog's own window react; its modality keeps the others out.
        log_ = std::make_unique<TConsole>(*context_.dates, context_.processPendingEvents);
    }
}

ExecScript::~ExecScript() = default;

// Has to be called once the dialog is fully constructed: it reaches AcceptTemplate and
// TemplateChanged, and a virtual call from the base constructor would not arrive at the derived
// class's versions.
void ExecScript::Init() {
    auto own = [this](const char* name, std::unique_ptr<TZNAO> object) {
        // An object that could not be made is left out, so its name stays unknown to scripts and
        // Owned returns null for it.
        if (object) {
            owned_.emplace_back(name, std::move(object));
        }
    };
    own("Schema", context_.runObjects.Make("Schema", model_));
    if (context_.ui != nullptr) {
        own("TextStream", std::make_unique<TTextStream>(*context_.ui, context_.settings));
    }
    own("SysUtils", std::make_unique<TSysUtils>(context_));
    own("ExportImage", context_.runObjects.Make("ExportImage", model_, [this](const std::string& line) {
        view_.AppendLogLine(cp1250::ToUtf8(line));
    }));
    own("ObjectLists", std::make_unique<TCustomListFactory>(context_.prompt));
    FillTemplates();
}

// Builds one entry per template name, compared without regard to case. The first version found
// stays the entry's template; a later one in the user's language only lends its caption. With the
// default "CSY" and versions DEU, then ENU, the entry keeps the DEU template under the English
// caption.
void ExecScript::FillTemplates() {
    entries_.clear();
    for (const TTemplateList* list : sources_) {
        for (int i = 0; i < list->Count(); ++i) {
            TTemplate& candidate = *list->GetItem(i);
            if (!AcceptTemplate(candidate)) {
                continue;
            }
            auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
                return cp1250::SameText(entry.shown->NAME, candidate.NAME);
            });
            if (same == entries_.end()) {
                entries_.push_back({candidate.CAPTION, &candidate});
            } else if (!InUserLanguage(*same->shown, defaultLanguage_) && InUserLanguage(candidate, defaultLanguage_)) {
                same->caption = candidate.CAPTION;
            }
        }
    }
    // The first entry stays selected wherever sorting puts it.
    const TTemplate* first = entries_.empty() ? nullptr : entries_.front().shown;
    // Stable, so entries with equal captions stay in the order of their sources.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return cp1250::CompareText(a.caption, b.caption) < 0; });
    captions_.clear();
    entry_ = -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        captions_.push_back(cp1250::ToUtf8(entries_[i].caption));
        if (entries_[i].shown == first) {
            entry_ = static_cast<int>(i);
        }
    }
    view_.SetTemplateItems(captions_, entry_);
    // Comes before TemplateChanged because that may already run a function of the template with
    // this model.
    if (model_ != nullptr) {
        model_->UpdateUserVariables();
    }
    TemplateChanged();
}

void ExecScript::TemplateChanged() {
    if (entry_ >= 0) {
        FillLanguages();
        return;
    }
    // With no template chosen, the version lists are emptied and ChooseLanguage(-1) drops the
    // current template too.
    versions_.clear();
    languageNames_.clear();
    view_.SetLanguageItems(languageNames_, -1);
    ChooseLanguage(-1);
}

void ExecScript::FillLanguages() {
    // Read before the lists are cleared, because languageItem_ is an index into the old versions_.
    const std::string remembered = languageItem_ >= 0 ? versions_[languageItem_]->LANGUAGEWIN : std::string();
    versions_.clear();
    languageNames_.clear();
    languageItem_ = -1;
    const std::string& name = entries_[entry_].shown->NAME;
    for (const TTemplateList* list : sources_) {
        for (int i = 0; i < list->Count(); ++i) {
            TTemplate& candidate = *list->GetItem(i);
            if (candidate.NAME != name || !AcceptTemplate(candidate)) {
                continue;
            }
            auto language = std::find_if(languages_.begin(), languages_.end(), [&](const ExecScriptLanguage& known) {
                return cp1250::SameText(known.second, candidate.LANGUAGEWIN);
            });
            // A code the list lacks is shown as it stands.
            const std::string shown =
                language != languages_.end() ? language->first : cp1250::ToUtf8(candidate.LANGUAGEWIN);
            // One version per displayed language; a later source with the same language is
            // skipped, so the precedence of the sources holds here as well.
            if (std::find(languageNames_.begin(), languageNames_.end(), shown) == languageNames_.end()) {
                languageNames_.push_back(shown);
                versions_.push_back(&candidate);
            }
        }
    }
    // The box is sorted by language name (names are UTF-8, compared as the model's texts are).
    std::vector<std::pair<std::string, TTemplate*>> items;
    // versions_ and languageNames_ are parallel lists sharing one index, so they are sorted as
    // pairs and written back together.
    for (size_t i = 0; i < versions_.size(); ++i) {
        items.emplace_back(languageNames_[i], versions_[i]);
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return cp1250::CompareText(cp1250::FromUtf8(a.first), cp1250::FromUtf8(b.first)) < 0;
    });
    for (size_t i = 0; i < items.size(); ++i) {
        languageNames_[i] = items[i].first;
        versions_[i] = items[i].second;
    }
    // Tries the default language, then English, then the language chosen before. With the default
    // "CSY", versions DEU and ENU select ENU; versions DEU and FRA select FRA if that was chosen
    // before, otherwise the first in the sorted box.
    for (const std::string& code : {defaultLanguage_, std::string("ENU"), remembered}) {
        if (code.empty()) {
            continue;
        }
        auto found = std::find_if(versions_.begin(), versions_.end(), [&](const TTemplate* version) {
            return cp1250::SameText(version->LANGUAGEWIN, code);
        });
        if (found != versions_.end()) {
            languageItem_ = static_cast<int>(found - versions_.begin());
            break;
        }
    }
    if (languageItem_ < 0 && !versions_.empty()) {
        languageItem_ = 0;
    }
    view_.SetLanguageItems(languageNames_, languageItem_);
    // Runs the version's definition pass, so the view gets its language items before its variable
    // controls.
    ChooseLanguage(languageItem_);
    UpdateControls();
}

void ExecScript::ChooseTemplate(int entry) {
    // Changing the choice during a run would swap the version lists and the current template under
    // the running script.
    if (Running()) {
        return;
    }
    // An index outside the list means no template.
    entry_ = entry >= 0 && entry < static_cast<int>(entries_.size()) ? entry : -1;
    TemplateChanged();
    view_.ShowPage(ExecScriptView::Page::Settings);
}

void ExecScript::ChooseLanguage(int item) {
    if (Running()) {
        return;
    }
    languageItem_ = item >= 0 && item < static_cast<int>(versions_.size()) ? item : -1;
    if (languageItem_ < 0) {
        current_ = nullptr;
        view_.ShowProperties(nullptr);
        return;
    }
    // Compared before current_ is replaced: another version starts on a new "Schema", while
    // choosing the same one again keeps what its schema holds.
    if (versions_[languageItem_] != current_) {
        RenewSchema();
    }
    current_ = versions_[languageItem_];
    if (HasScript(*current_)) {
        // The order matters: the old version's vocabulary goes first, then the definition pass
        // fills the variables, and the controls are built from them.
        translator_->Clear();
        RunTemplateScript(true, "DefineVariables");
        view_.BuildVariableControls();
    }
    view_.ShowProperties(current_);
}

// Called once a model's consent is settled and before the script objects are named, so an override
// can still set up the objects it adds. The log is connected to the view no earlier than the first
// real run, and stays connected for later definition passes.
void ExecScript::PrepareRun(bool definition) {
    translator_->CurrentLng = current_ != nullptr ? current_->LANGUAGEWIN : std::string();
    if (!definition) {
        BindLog();
    }
}

void ExecScript::BindLog() {
    if (log_ == nullptr || logBound_) {
        return;
    }
    logBound_ = true;
    log_->OnWriteln = [this](TConsole&, const std::string& text) { view_.AppendLogLine(cp1250::ToUtf8(text)); };
    log_->OnWrite = [this](TConsole&, const std::string& text) {
        // The view takes whole lines, so a write becomes a line of its own and an empty one is
        // dropped.
        if (!text.empty()) {
            view_.AppendLogLine(cp1250::ToUtf8(text));
        }
    };
    log_->OnClear = [this](TConsole&) { view_.ClearLog(); };
}

// Replaces the object in its place in owned_. If no new one can be made the old one stays, and a
// dialog that started without a "Schema" does not get one here.
void ExecScript::RenewSchema() {
    for (auto& [name, object] : owned_) {
        if (name == "Schema") {
            if (std::unique_ptr<TZNAO> fresh = context_.runObjects.Make("Schema", model_)) {
                object = std::move(fresh);
            }
            return;
        }
    }
}

// The dialog keeps ownership. A pointer to "Schema" is good only until RenewSchema replaces the
// object.
TZNAO* ExecScript::Owned(std::string_view name) const {
    for (const auto& [ownedName, object] : owned_) {
        if (ownedName == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Runs anew for each script, so the names point to the current template and the latest "Schema".
// Owned objects and a log that do not exist are left out instead of being named with null.
void ExecScript::RegisterScriptObjects(ScriptObjects& objects) {
    auto nameOwned = [&](const char* name, bool global = false) {
        if (const TZNAO* object = Owned(name)) {
            objects.Name(name, object, global);
        }
    };
    nameOwned("Schema");
    objects.Name("Template", current_);
    objects.Name("Model", model_);
    if (log_ != nullptr) {
        objects.Name("Log", log_.get());
    }
    objects.NameEngine("Scripting");
    nameOwned("TextStream");
    objects.Name("Variables", variables_.get());
    objects.Name("Translator", translator_.get());
    objects.Name("Storage", &context_.storage);
    nameOwned("SysUtils", true);
    nameOwned("ExportImage");
    nameOwned("ObjectLists");
}

// Shared by the definition pass and the real run. False comes from having no template, from a
// refused model script, or from RunTemplate itself; a script that breaks off with an error is
// reported to the user and not through this result.
bool ExecScript::RunTemplateScript(bool definition, const std::string& functionName) {
    if (current_ == nullptr) {
        return false;
    }
    // The definition pass starts on empty variables; a real run keeps them and takes in what the
    // user entered.
    if (definition) {
        variables_->Variables().Clear();
    } else {
        view_.ReadVariableValues();
    }
    TTemplate& running = *current_;
    // The model's consent comes before any of its code runs, the definition pass included.
    auto* owner = IsModelTemplate(running) ? dynamic_cast<TProjekt*>(running.Owner()) : nullptr;
    // A model template whose owner is not a TProjekt is refused without a question, because there
    // is no model to give consent.
    if (IsModelTemplate(running) && (owner == nullptr || !AllowModelScripts(*owner, context_.prompt))) {
        view_.AppendLogLine(cp1250::ToUtf8(Format(kModelTemplateNotRunMessage, running.NAME.c_str())));
        return false;
    }
    PrepareRun(definition);
    TemplateRun run{running, context_.languages.GetLanguageName(running.LANGUAGE), model_, {}, {}};
    run.options.timeLimit = false;
    // A definition pass has no stop_, as choosing a version is blocked during a run, so it gets a
    // signal of its own.
    run.options.stop = stop_ != nullptr ? stop_ : std::make_shared<ScriptStopSignal>();
    const std::shared_ptr<ScriptStopSignal> stop = run.options.stop;
    run.onScriptError = [this, stop](TScriptEngine&, const std::string& source, const std::string& description,
                                     int32_t line, int32_t column) {
        // A stop can arrive as a script error; it is logged as a line, while real errors open a
        // message box.
        if (stop->Requested()) {
            view_.AppendLogLine(kScriptStoppedMessage);
        } else {
            context_.prompt.Ask(ScriptErrorText(source, description, line, column), PromptIcon::Error,
                                PromptButtons::Ok);
        }
    };
    ScriptObjects objects;
    RegisterScriptObjects(objects);
    return RunTemplate(context_, run, std::move(objects), [&](TScriptEngine2& engine) {
        // Caught inside the callback, so the error does not leave through RunTemplate and Run goes
        // on to its normal end.
        try {
            Variant result;
            engine.RunMethod(JoinLines(running.VALUE), functionName, result);
        } catch (const EScriptingError& error) {
            view_.AppendLogLine(cp1250::ToUtf8(error.what()));
        }
    });
}

bool ExecScript::Run() {
    // RunRefused is asked last because an override may write its reason into the log, which should
    // not happen for a run that could not start anyway.
    if (Running() || current_ == nullptr || RunRefused()) {
        return false;
    }
    // Ends the running state on an exception too. stop_ is reset first because UpdateControls
    // works out the button states from whether a run is going on.
    struct RunningState {
        ExecScript& dialog;
        ~RunningState() {
            dialog.stop_.reset();
            dialog.UpdateControls();
        }
    };
    stop_ = std::make_shared<ScriptStopSignal>();
    UpdateControls();
    bool ran = true;
    {
        const RunningState running{*this};
        // Events already waiting are handled with the controls disabled. If one of them asks to
        // close, the stop it requests is not lost, since the script is started with this same
        // signal.
        if (context_.processPendingEvents) {
            context_.processPendingEvents();
        }
        view_.ShowPage(ExecScriptView::Page::Log);
        if (HasScript(*current_)) {
            ran = RunTemplateScript(false, EntryFunction);
        } else {
            RunWithoutScript();
        }
    }
    // Kept as a name and not an index, because a later list may be sorted or filled differently.
    LastTemplate = entry_ >= 0 ? entries_[entry_].shown->NAME : std::string();
    // Placed after the block above, so the dialog is no longer running when the window closes.
    if (closeAfterRun_) {
        view_.CloseLater();
    }
    return ran;
}

bool ExecScript::MayClose() {
    if (!Running()) {
        return true;
    }
    // Once the user has agreed, further attempts to close do not ask again; they wait for the
    // script to end. Any answer but Yes lets the script go on.
    if (!closeAfterRun_ &&
        context_.prompt.Ask(AbortQuestion(), PromptIcon::Warning, PromptButtons::YesNoCancel) == PromptAnswer::Yes) {
        closeAfterRun_ = true;
        stop_->Request();
    }
    return false;
}

void ExecScript::RestoreLastTemplate() {
    if (LastTemplate.empty()) {
        return;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].shown->NAME == LastTemplate) {
            // An entry that is chosen already is left alone, which avoids a second definition pass
            // and keeps its variables. A remembered name that is not listed changes nothing.
            if (static_cast<int>(i) != entry_) {
                entry_ = static_cast<int>(i);
                view_.SetTemplateItems(captions_, entry_);
                TemplateChanged();
            }
            return;
        }
    }
}

// Has to be called whenever the versions or the running state change, because the enabled flags
// are stored here and not worked out when read. The view is told last, so it finds the new values.
void ExecScript::UpdateControls() {
    const bool hasVersions = !versions_.empty();
    templatesEnabled_ = hasVersions && !Running();
    languagesEnabled_ = templatesEnabled_;
    runEnabled_ = hasVersions && !Running();
    exitEnabled_ = !Running();
    view_.StateChanged();
}

}  // namespace zentaro
