/*
 * Translates parsed markup items into flag names and metadata pairs on the declaration they belong
 * to. There is one entry point for each kind of declaration, and each walks its items in source
 * order, handles `meta` lists apart, and looks other keys up in lower-case tables of its own. An
 * item that no rule accepts throws FHeaderError with that item's line, so a misspelt specifier
 * stops the run. Flags are kept without duplicates, while metadata is simply appended. The tables
 * are constant statics, so no state passes from one call to the next.
 */
#include "Specifiers.h"

#include "Diagnostics.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

namespace
{
// Specifier keys are matched without regard to case, so every table and set key below must be
// written in lower case or it will never match. The lambda takes unsigned char because
// std::tolower is undefined for negative values.
std::string Lower(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return char(std::tolower(C)); });
    return Text;
}

// Adds each name once and keeps first-seen order. `EditAnywhere, Interp` both ask for CPF_Edit,
// and the list holds it a single time.
void AddFlags(std::vector<std::string>& Flags, std::initializer_list<const char*> Names)
{
    for (const char* Name : Names)
    {
        if (std::find(Flags.begin(), Flags.end(), Name) == Flags.end())
        {
            Flags.push_back(Name);
        }
    }
}

// meta=(Key="Value", Flag) entries become metadata; a bare key reads as "true".
void AddMeta(const FSpecifier& Item, FMetaData& MetaData)
{
    // `meta = (ClampMin = "0", MakeEditWidget)` appends ClampMin with "0" and MakeEditWidget with
    // "true". Only one level is read: the nested items of an entry are not visited.
    for (const FSpecifier& Entry : Item.Nested)
    {
        MetaData.emplace_back(Entry.Key, Entry.bHasList || !Entry.Value.empty() ? Entry.Value : "true");
    }
}

bool IsMeta(const FSpecifier& Item)
{
    return Lower(Item.Key) == "meta";
}

// Specifiers with a value that only feed metadata (Category = "Movement").
bool AddValueAsMeta(const FSpecifier& Item, const std::set<std::string>& Keys, FMetaData& MetaData)
{
    if (!Keys.count(Lower(Item.Key)))
    {
        return false;
    }
    // The key is matched in lower case but stored as the header spells it.
    MetaData.emplace_back(Item.Key, Item.Value);
    return true;
}

// Never returns, so callers need no branch after it. Items before the bad one have already been
// applied to the declaration by then.
[[noreturn]] void Unknown(const char* Kind, const FSpecifier& Item)
{
    throw FHeaderError(Item.Line, std::string("unknown ") + Kind + " specifier '" + Item.Key + "'");
}

using FFlagTable = std::map<std::string, std::vector<const char*>>;

// The result says whether the key is known, not whether a flag was added. An entry with an empty
// list therefore accepts a specifier that has no effect on the flags.
bool ApplyFlagTable(const FFlagTable& Table, const FSpecifier& Item, std::vector<std::string>& Flags)
{
    auto Found = Table.find(Lower(Item.Key));
    if (Found == Table.end())
    {
        return false;
    }
    for (const char* Flag : Found->second)
    {
        AddFlags(Flags, {Flag});
    }
    return true;
}
} // namespace

namespace Specifiers
{
// One item may feed both flags and metadata. `ReplicatedUsing = OnRep_Health` adds CPF_Net and
// CPF_RepNotify from the table and also stores the function name as metadata.
void ApplyToProperty(const std::vector<FSpecifier>& Items, FPropertyDecl& Property)
{
    // The edit specifiers disable the opposite side: the InstanceOnly forms carry
    // DisableEditOnTemplate and the DefaultsOnly forms DisableEditOnInstance. The Visible forms
    // are the Edit forms plus CPF_EditConst.
    static const FFlagTable Table = {
        {"editanywhere", {"CPF_Edit"}},
        {"editinstanceonly", {"CPF_Edit", "CPF_DisableEditOnTemplate"}},
        {"editdefaultsonly", {"CPF_Edit", "CPF_DisableEditOnInstance"}},
        {"visibleanywhere", {"CPF_Edit", "CPF_EditConst"}},
        {"visibleinstanceonly", {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"}},
        {"visibledefaultsonly", {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"}},
        {"blueprintreadwrite", {"CPF_BlueprintVisible"}},
        {"blueprintreadonly", {"CPF_BlueprintVisible", "CPF_BlueprintReadOnly"}},
        {"blueprintassignable", {"CPF_BlueprintAssignable"}},
        {"blueprintcallable", {"CPF_BlueprintCallable"}},
        {"blueprintauthorityonly", {"CPF_BlueprintAuthorityOnly"}},
        {"transient", {"CPF_Transient"}},
        {"duplicatetransient", {"CPF_DuplicateTransient"}},
        {"nonpieduplicatetransient", {"CPF_NonPIEDuplicateTransient"}},
        {"textexporttransient", {"CPF_TextExportTransient"}},
        {"skipserialization", {"CPF_SkipSerialization"}},
        {"config", {"CPF_Config"}},
        {"globalconfig", {"CPF_GlobalConfig", "CPF_Config"}},
        {"savegame", {"CPF_SaveGame"}},
        {"noclear", {"CPF_NoClear"}},
        {"editfixedsize", {"CPF_EditFixedSize"}},
        {"interp", {"CPF_Edit", "CPF_BlueprintVisible", "CPF_Interp"}},
        {"nontransactional", {"CPF_NonTransactional"}},
        {"advanceddisplay", {"CPF_AdvancedDisplay"}},
        {"simpledisplay", {}},
        {"export", {"CPF_ExportObject"}},
        {"instanced", {"CPF_InstancedReference", "CPF_ExportObject"}},
        {"replicated", {"CPF_Net"}},
        {"replicatedusing", {"CPF_Net", "CPF_RepNotify"}},
        {"notreplicated", {}},
        {"assetregistrysearchable", {}},
        {"fieldnotify", {}},
    };
    // Keys found only here, such as Category, need a value. A bare `Category` matches neither
    // lookup and is reported as unknown.
    static const std::set<std::string> MetaKeys = {"category", "blueprintgetter", "blueprintsetter",
                                                   "getter",   "setter",          "replicatedusing"};
    for (const FSpecifier& Item : Items)
    {
        if (IsMeta(Item))
        {
            AddMeta(Item, Property.MetaData);
            continue;
        }
        // Both lookups run before the test below. Joining them with a short-circuiting `||` would
        // lose the metadata of keys that are in both tables.
        const bool bFlags = ApplyFlagTable(Table, Item, Property.Flags);
        const bool bMeta = !Item.Value.empty() && AddValueAsMeta(Item, MetaKeys, Property.MetaData);
        if (!bFlags && !bMeta)
        {
            Unknown("property", Item);
        }
        // Instanced needs a metadata entry besides its flags, which the flag table cannot express.
        if (Lower(Item.Key) == "instanced")
        {
            Property.MetaData.emplace_back("EditInline", "true");
        }
    }
}

// Works like the property version, with one more step that turns away specifiers the engine knows
// by name but does not support.
void ApplyToFunction(const std::vector<FSpecifier>& Items, FFunctionDecl& Function)
{
    // BlueprintPure also sets the callable flag, so a pure function need not list
    // BlueprintCallable. The entries with empty lists are accepted and leave no trace in the flags
    // or metadata.
    static const FFlagTable Table = {
        {"blueprintcallable", {"FUNC_BlueprintCallable"}},
        {"blueprintpure", {"FUNC_BlueprintCallable", "FUNC_BlueprintPure"}},
        {"exec", {"FUNC_Exec"}},
        {"callineditor", {}},
        {"blueprintcosmetic", {}},
        {"blueprintauthorityonly", {}},
        {"blueprintinternaluseonly", {}},
        {"sealedevent", {}},
    };
    static const std::set<std::string> Unsupported = {"blueprintimplementableevent",
                                                      "blueprintnativeevent",
                                                      "server",
                                                      "client",
                                                      "netmulticast",
                                                      "reliable",
                                                      "unreliable",
                                                      "withvalidation"};
    static const std::set<std::string> MetaKeys = {"category", "displayname", "keywords", "tooltip"};
    for (const FSpecifier& Item : Items)
    {
        if (IsMeta(Item))
        {
            AddMeta(Item, Function.MetaData);
            continue;
        }
        // Tested ahead of the tables so that `Server` or `BlueprintNativeEvent` gets a message
        // saying it is unsupported, not that it is unknown.
        if (Unsupported.count(Lower(Item.Key)))
        {
            throw FHeaderError(Item.Line, "'" + Item.Key + "' functions are not supported by this engine");
        }
        const bool bFlags = ApplyFlagTable(Table, Item, Function.Flags);
        const bool bMeta = !Item.Value.empty() && AddValueAsMeta(Item, MetaKeys, Function.MetaData);
        if (!bFlags && !bMeta)
        {
            Unknown("function", Item);
        }
    }
}

// Differs from the other kinds in that `config` carries a name that goes into a field of its own.
void ApplyToClass(const std::vector<FSpecifier>& Items, FClassDecl& Class)
{
    // Flags are only ever added. NotTransient or Placeable is accepted but does not take back a
    // flag that another item sets.
    static const FFlagTable Table = {
        {"abstract", {"CLASS_Abstract"}},
        {"transient", {"CLASS_Transient"}},
        {"nottransient", {}},
        {"defaultconfig", {"CLASS_DefaultConfig"}},
        {"perobjectconfig", {"CLASS_PerObjectConfig"}},
        {"notplaceable", {"CLASS_NotPlaceable"}},
        {"placeable", {}},
        {"minimalapi", {"CLASS_MinimalAPI"}},
        {"editinlinenew", {"CLASS_EditInlineNew"}},
        {"noteditinlinenew", {}},
        {"collapsecategories", {"CLASS_CollapseCategories"}},
        {"dontcollapsecategories", {}},
        {"const", {"CLASS_Const"}},
        {"deprecated", {"CLASS_Deprecated"}},
        {"hidedropdown", {"CLASS_HideDropDown"}},
        {"defaulttoinstanced", {"CLASS_DefaultToInstanced"}},
        {"hidden", {"CLASS_Hidden"}},
        {"blueprintable", {}},
        {"notblueprintable", {}},
        {"blueprinttype", {}},
        {"notblueprinttype", {}},
        {"experimental", {}},
        {"earlyaccesspreview", {}},
        {"conversionroot", {}},
        {"advancedclassdisplay", {}},
        {"optional", {}},
    };
    static const std::set<std::string> MetaKeys = {
        "classgroup",    "hidecategories", "showcategories", "autoexpandcategories", "autocollapsecategories",
        "hidefunctions", "showfunctions",  "within",         "prioritizecategories", "displayname",
        "tooltip"};
    for (const FSpecifier& Item : Items)
    {
        const std::string Key = Lower(Item.Key);
        if (IsMeta(Item))
        {
            AddMeta(Item, Class.MetaData);
            continue;
        }
        // Must come before the lookups, since neither class table lists `config` and it would be
        // reported as unknown. `config = Game` sets ConfigName to `Game`, and a later config item
        // replaces an earlier one.
        if (Key == "config")
        {
            if (Item.Value.empty())
            {
                throw FHeaderError(Item.Line, "config needs a name: config = Game");
            }
            Class.ConfigName = Item.Value;
            continue;
        }
        if (Key == "customconstructor" || Key == "intrinsic" || Key == "noexport")
        {
            throw FHeaderError(Item.Line, "'" + Item.Key + "' classes are not supported by this engine");
        }
        const bool bFlags = ApplyFlagTable(Table, Item, Class.Flags);
        // There is no test for an empty value here, unlike for properties and functions: a listed
        // key is accepted in either case and Item.Value is stored as it stands.
        const bool bMeta = AddValueAsMeta(Item, MetaKeys, Class.MetaData);
        if (!bFlags && !bMeta)
        {
            Unknown("class", Item);
        }
    }
}

// Structs get no flags from their specifiers. A known key becomes metadata, so `BlueprintType` is
// stored as BlueprintType with "true", and a value written after such a key is not read.
void ApplyToStruct(const std::vector<FSpecifier>& Items, FStructDecl& Struct)
{
    static const std::set<std::string> Known = {"blueprinttype", "atomic", "immutable", "noexport"};
    for (const FSpecifier& Item : Items)
    {
        if (IsMeta(Item))
        {
            AddMeta(Item, Struct.MetaData);
        }
        else if (Known.count(Lower(Item.Key)))
        {
            Struct.MetaData.emplace_back(Item.Key, "true");
        }
        else
        {
            Unknown("struct", Item);
        }
    }
}

// Follows the struct rules with a smaller set of its own: `Flags` is accepted only here, and
// `Atomic`, valid on a struct, is unknown on an enum.
void ApplyToEnum(const std::vector<FSpecifier>& Items, FEnumDecl& Enum)
{
    static const std::set<std::string> Known = {"blueprinttype", "flags"};
    for (const FSpecifier& Item : Items)
    {
        if (IsMeta(Item))
        {
            AddMeta(Item, Enum.MetaData);
        }
        else if (Known.count(Lower(Item.Key)))
        {
            Enum.MetaData.emplace_back(Item.Key, "true");
        }
        else
        {
            Unknown("enum", Item);
        }
    }
}
} // namespace Specifiers
