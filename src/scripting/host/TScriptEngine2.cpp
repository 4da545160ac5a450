/*
 * Resolves the names a script looks up on its own engine into ids and serves those ids. For a name
 * the base class does not know, LookupName first parses the text if that is still to be done, then
 * finds or appends a record in NestedMethods; the record's position gives the id, so records are
 * never removed or reordered. InvokeId goes back from id to record and either calls the script's
 * function or hands out a nested engine for another template, whose own text waits for the first
 * lookup on it. Script failures are shown through ScriptError first and then thrown marked as
 * reported.
 */
#include "scripting/host/TScriptEngine2.h"

#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/ModelScripts.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/objects/TZNAO_Translator.h"

namespace zentaro {

TScriptEngine2::TScriptEngine2(ScriptingContext& context, std::string language, TTemplate* templ,
                               ScriptRunOptions options)
    : TScriptEngine(context, std::move(language), std::move(options)),
      template_(templ != nullptr ? templ->GetDispatch() : DispatchHandle()) {
    if (templ != nullptr) {
        SetUnitName(templ->NAME);
    }
}

// The members of this class would go before the base class frees the script, so the script is
// reset here by hand. Its variables may still hold nested engines that InvokeId handed out, and
// those must outlive it.
TScriptEngine2::~TScriptEngine2() {
    ResetEngine();
    NestedEngines.clear();
}

TTemplate* TScriptEngine2::Template() const {
    return dynamic_cast<TTemplate*>(template_.Get());
}

TProjekt* TScriptEngine2::Model() const {
    return dynamic_cast<TProjekt*>(model_.Get());
}

// Nested engines take over the model when they are made, so it has to be set before the script
// first reaches another template.
void TScriptEngine2::SetModel(TProjekt* model) {
    model_ = model != nullptr ? model->GetDispatch() : DispatchHandle();
}

void TScriptEngine2::CopyNamedItems(const TScriptEngine& parent) {
    const auto* parent2 = dynamic_cast<const TScriptEngine2*>(&parent);
    const DispatchHandle parentSelf = parent.GetDispatch();
    for (int i = 0; i < parent.Items().Count(); ++i) {
        const TInterfaceItem& item = parent.Items().Item(i);
        DispatchHandle object = item.Intf;
        // The swap goes by object identity, not by item name. Without it a nested script's calls
        // through the engine item would land in the parent's functions. A null parent template is
        // excluded, since an item with a null object would otherwise match it.
        if (object == parentSelf) {
            object = GetDispatch();
        } else if (parent2 != nullptr && !parent2->template_.IsNull() && object == parent2->template_) {
            object = template_;
        }
        AddNamedItem(item.Name, object, item.Global);
    }
}

TTemplate* TScriptEngine2::FindTemplateByName(std::string_view name, std::string_view language) const {
    if (const TProjekt* model = Model()) {
        return model->FindTemplateByLanguage(name, language, 0, {});
    }
    const DefinitionStore* definitions = Context().definitions;
    if (definitions == nullptr) {
        return nullptr;
    }
    // The language is the outer loop, so a built-in template in the wanted language wins over a
    // user-defined one stored for "---".
    for (const std::string_view code : {language, std::string_view(TTemplate::kAnyUiLanguage)}) {
        for (const TTemplateList* list :
             {&definitions->CustomTypeSets.SystemTemplates, &definitions->TypeSets.SystemTemplates}) {
            if (TTemplate* t = list->FindTemplate(name, code, 0, {})) {
                return t;
            }
        }
    }
    return nullptr;
}

std::string TScriptEngine2::GetTranslatorLanguage() const {
    for (int i = 0; i < Items().Count(); ++i) {
        if (Items().Item(i).Name == "Translator") {
            // The search ends at the first item of that name; an object of another type gives the
            // empty language.
            const auto* translator = dynamic_cast<const TZNAO_Translator*>(Items().Item(i).Intf.Get());
            return translator != nullptr ? translator->GetCurrentLng() : std::string();
        }
    }
    return {};
}

void TScriptEngine2::ScriptError(const std::string& source, const std::string& description, int32_t line,
                                 int32_t column) {
    const TTemplate* t = Template();
    const std::string unit =
        errorUnit_.empty() ? Format("Template %s", t != nullptr ? t->NAME.c_str() : "") : errorUnit_;
    // With the source "Engine" and a template "Invoice" the kept source becomes "Engine", a line
    // break and "Template Invoice". ThrowShownError later passes on this extended source.
    TScriptEngine::ScriptError(source + "\r\n" + unit, description, line, column);
}

// A template stored in a model runs only with the user's leave for that model's scripts.
bool TScriptEngine2::MayParse() {
    const TTemplate* t = Template();
    if (t == nullptr || !IsModelTemplate(*t)) {
        return true;
    }
    // A model template whose owner is not a project is refused without asking.
    auto* model = dynamic_cast<TProjekt*>(t->Owner());
    if (model != nullptr && AllowModelScripts(*model, Context().prompt)) {
        return true;
    }
    // Each refusal answers false, but the message appears once per engine. ScriptError also keeps
    // it as the last error, which LookupName then throws.
    if (!refusalReported_) {
        refusalReported_ = true;
        ScriptError("Script template", Format(kModelTemplateNotRunMessage, t->NAME.c_str()), 0, 0);
    }
    return false;
}

// The first record gets the id 4006, the third 4008.
DispId TScriptEngine2::AddRecord(TNestedMethod record) {
    NestedMethods.push_back(std::move(record));
    return RecordId(NestedMethods.size() - 1);
}

DispId TScriptEngine2::LookupName(std::string_view name) {
    const DispId registered = TScriptEngine::LookupName(name);
    if (registered != kDispIdUnknown) {
        return registered;
    }
    // A nested engine's script runs at its first lookup. A text that does not parse (or may not
    // run) is reported once; every lookup then fails with that error, marked as shown.
    if (!ScriptLoaded()) {
        if (!parseFailed_) {
            SetScriptLoaded(ParseScriptText(ScriptText));
            parseFailed_ = !ScriptLoaded();
        }
        if (parseFailed_) {
            ThrowShownError();
        }
    }
    // Tested before the script's functions, so a function of that name cannot hide the lower
    // template. Other functions do hide a template of the same name.
    if (SameTextTrim(name, "inherited")) {
        return LookupInherited();
    }
    DispId scriptId = kDispIdUnknown;
    if (GetMethodDispId(std::string(name), scriptId) == DispStatus::Ok) {
        // Looking a function up again must give the same id, so records are compared by the
        // script's own function id.
        for (size_t i = 0; i < NestedMethods.size(); ++i) {
            if (NestedMethods[i].Kind == NestedKind::OwnFunction && NestedMethods[i].ScriptDispId == scriptId) {
                return RecordId(i);
            }
        }
        return AddRecord({std::string(name), scriptId, NestedKind::OwnFunction, {}});
    }
    // An earlier record of the name is reused before the templates are searched, so the script
    // keeps the template found first even when the Translator's language has changed since.
    for (size_t i = 0; i < NestedMethods.size(); ++i) {
        if (SameTextTrim(NestedMethods[i].Name, name)) {
            return RecordId(i);
        }
    }
    if (TTemplate* t = FindTemplateByName(name, GetTranslatorLanguage())) {
        return AddRecord({t->NAME, kDispIdUnknown, NestedKind::OtherTemplate, t->GetDispatch()});
    }
    return kDispIdUnknown;
}

// The template of the same name exactly one level lower. Without a model only the global lists
// (levels 0 and 1) are searched.
TTemplate* TScriptEngine2::FindLowerTemplate(const TTemplate& own) const {
    // A template of level 1 looks at level 0, the built-in list. Without a model a template of
    // level 3 gives 2, which neither list holds, and so finds nothing.
    const int lower = own.LEVEL - 1;
    if (const TProjekt* model = Model()) {
        int level = lower;
        return model->FindTemplate(own.NAME, 0, level);
    }
    const DefinitionStore* definitions = Context().definitions;
    if (definitions == nullptr) {
        return nullptr;
    }
    if (lower == TTemplate::kUserSystem) {
        return definitions->CustomTypeSets.SystemTemplates.FindEnabledByName(own.NAME);
    }
    if (lower == TTemplate::kSystem) {
        return definitions->TypeSets.SystemTemplates.FindEnabledByName(own.NAME);
    }
    return nullptr;
}

DispId TScriptEngine2::LookupInherited() {
    const TTemplate* own = Template();
    if (own == nullptr || own->LEVEL == TTemplate::kSystem) {
        return kDispIdUnknown;
    }
    TTemplate* lower = FindLowerTemplate(*own);
    if (lower == nullptr) {
        return kDispIdUnknown;
    }
    // The engine's own template gives the name, so the level alone tells whether this lower
    // template already has a record.
    for (size_t i = 0; i < NestedMethods.size(); ++i) {
        const auto* t = dynamic_cast<const TTemplate*>(NestedMethods[i].Template.Get());
        if (NestedMethods[i].Kind == NestedKind::Inherited && t != nullptr && t->LEVEL == lower->LEVEL) {
            return RecordId(i);
        }
    }
    return AddRecord({lower->NAME, kDispIdUnknown, NestedKind::Inherited, lower->GetDispatch()});
}

MemberShape TScriptEngine2::ShapeOfId(DispId id) {
    if (id < kFirstNestedDispId || id > kLastNestedDispId) {
        return TScriptEngine::ShapeOfId(id);
    }
    const size_t index = static_cast<size_t>(id - kFirstNestedDispId);
    if (index >= NestedMethods.size()) {
        return MemberShape::Unknown;
    }
    // An own function is called with arguments; a template is a property whose value is its nested
    // engine, so that the script can go on to a member of it.
    return NestedMethods[index].Kind == NestedKind::OwnFunction ? MemberShape::Function : MemberShape::Property;
}

DispStatus TScriptEngine2::InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    if (id < kFirstNestedDispId || id > kLastNestedDispId) {
        return TScriptEngine::InvokeId(id, flags, args, result);
    }
    const size_t index = static_cast<size_t>(id - kFirstNestedDispId);
    if (index >= NestedMethods.size()) {
        return DispStatus::MemberNotFound;
    }
    // A copy, not a reference: the called function may look up further names, and a record
    // appended then can move the whole vector.
    const TNestedMethod record = NestedMethods[index];
    if (record.Kind == NestedKind::OwnFunction) {
        return CallOwnFunction(record, args, result);
    }
    if (result != nullptr) {
        *result = Variant::FromDispatch(NestedEngineFor(record).GetDispatch());
    }
    return DispStatus::Ok;
}

// The last error, which this engine has shown: the calling script receives it marked.
void TScriptEngine2::ThrowShownError() const {
    ZNAO_Exception failure(ErrorDescription());
    failure.SetSource(ErrorSource());
    failure.SetReported(true);
    throw failure;
}

DispStatus TScriptEngine2::CallOwnFunction(const TNestedMethod& record, std::span<const Variant> args,
                                           Variant* result) {
    Variant value;
    // The value goes through a local, so the caller's result stays untouched when the call fails.
    if (InvokeDispId(record.ScriptDispId, args, &value) != DispStatus::Ok) {
        ThrowShownError();
    }
    if (result != nullptr) {
        *result = std::move(value);
    }
    return DispStatus::Ok;
}

TScriptEngine2* TScriptEngine2::FindNestedEngine(std::string_view name, int level) const {
    for (const auto& [engineName, engine] : NestedEngines) {
        const TTemplate* t = engine->Template();
        // The name is not enough as a key, because an inherited template has the same name as one
        // of another level.
        if (SameTextTrim(engineName, name) && t != nullptr && t->LEVEL == level) {
            return engine.get();
        }
    }
    return nullptr;
}

TScriptEngine2& TScriptEngine2::NestedEngineFor(const TNestedMethod& record) {
    auto* t = dynamic_cast<TTemplate*>(record.Template.Get());
    if (t == nullptr) {
        throw ZNAO_Exception(kObjectGoneMessage);
    }
    // Keeping the engine also keeps its script's global variables from one access to the next.
    if (TScriptEngine2* kept = FindNestedEngine(record.Name, t->LEVEL)) {
        return *kept;
    }
    // Two templates that call each other get a new engine at every step, as each engine searches
    // only its own list. A runner's engine has depth 0, so 32 is the deepest that can be made.
    if (depth_ >= kMaxTemplateNesting) {
        throw ZNAO_Exception(kTemplatesTooDeepMessage);
    }
    const std::string language = Context().languages.GetLanguageName(t->LANGUAGE);
    auto nested = std::make_unique<TScriptEngine2>(Context(), language, t, ScriptRunOptions{Options()});
    if (!nested->Initialized()) {
        ZNAO_Exception failure(Format(kLanguageNotSupportedMessage, language.c_str()));
        failure.SetReported(true);  // the engine has shown it
        throw failure;
    }
    nested->depth_ = depth_ + 1;
    nested->ScriptText = JoinLines(t->VALUE);
    nested->model_ = model_;
    // The named objects must be in place before the engine is handed out: the first lookup on it
    // can run the script's global code, which may already use them.
    nested->CopyNamedItems(*this);
    // Copied once, so a handler set on this engine later does not reach nested engines already
    // made.
    nested->OnScriptError = OnScriptError;
    NestedEngines.emplace_back(record.Name, std::move(nested));
    // The reference stays valid when the list grows, because the vector moves only the owning
    // pointers.
    return *NestedEngines.back().second;
}

}  // namespace zentaro
