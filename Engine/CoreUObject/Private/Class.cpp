/*
 * Run-time side of the reflection types: metadata, property and function lookup, default objects,
 * struct value operations and enum name tables. Structs form a chain through SuperStruct; lookups
 * walk it from the most derived type up, while ForEachProperty visits the base first.
 * UScriptStruct hands work on raw memory to CppStructOps and text or JSON to UlvoPropertyText.
 * UEnum routes its queries through an index into Names, with INDEX_NONE for no match.
 */
#include "UObject/Class.h"

#include "CoreUObjectLog.h"
#include "ObjectRegistry.h"
#include "PropertyText.h"
#include "ReferenceSchema.h"
#include "StringConv.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

IMPLEMENT_CLASS_INTRINSIC(UField)
IMPLEMENT_CLASS_INTRINSIC(UStruct)
IMPLEMENT_CLASS_INTRINSIC(UClass)
IMPLEMENT_CLASS_INTRINSIC(UScriptStruct)
IMPLEMENT_CLASS_INTRINSIC(UEnum)
IMPLEMENT_CLASS_INTRINSIC(UFunction)
IMPLEMENT_CLASS_INTRINSIC(UPackage)

namespace
{
// Lives until exit, so GetMetaData can return a reference even when the key is missing.
const FString& EmptyString()
{
    static const FString Empty;
    return Empty;
}

const char* DefaultObjectPrefix = "Default__";
} // namespace

// UField

const FString& UField::GetMetaData(const TCHAR* Key) const
{
    // Keys match without regard to case. The returned reference points into MetaData, so copy the
    // string before calling SetMetaData, which may change or move it.
    for (const auto& [Name, Value] : MetaData)
    {
        if (EqualsIgnoreCase(ToStd(Name), Key))
        {
            return Value;
        }
    }
    return EmptyString();
}

bool UField::HasMetaData(const TCHAR* Key) const
{
    for (const auto& Entry : MetaData)
    {
        if (EqualsIgnoreCase(ToStd(Entry.first), Key))
        {
            return true;
        }
    }
    return false;
}

void UField::SetMetaData(const TCHAR* Key, const TCHAR* Value)
{
    for (auto& Entry : MetaData)
    {
        if (EqualsIgnoreCase(ToStd(Entry.first), Key))
        {
            Entry.second = FString(Value);
            return;
        }
    }
    MetaData.Add({FString(Key), FString(Value)});
}

// UStruct

UStruct::~UStruct()
{
    // The struct owns its cached schema and its properties, so property pointers handed out by the
    // lookups die with it.
    delete ReferenceSchema;
    for (FProperty* Property : Properties)
    {
        delete Property;
    }
}

// A struct counts as its own child. A null SomeBase gives false, because the loop ends before
// comparing null.
bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
    {
        if (Struct == SomeBase)
        {
            return true;
        }
    }
    return false;
}

void UStruct::ForEachProperty(const TFunction<void(FProperty*)>& Visitor, bool bIncludeSuper) const
{
    // Recursing before the own properties puts inherited ones first, from the root of the chain
    // down.
    if (bIncludeSuper && SuperStruct)
    {
        SuperStruct->ForEachProperty(Visitor, true);
    }
    for (FProperty* Property : Properties)
    {
        Visitor(Property);
    }
}

TArray<FProperty*> UStruct::GetProperties(bool bIncludeSuper) const
{
    TArray<FProperty*> Result;
    ForEachProperty([&Result](FProperty* Property) { Result.Add(Property); }, bIncludeSuper);
    return Result;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
    // Starts at the most derived struct, so a property there hides one of the same name in a base.
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
    {
        for (FProperty* Property : Struct->Properties)
        {
            if (Property->GetFName() == InName)
            {
                return Property;
            }
        }
    }
    return nullptr;
}

// Takes ownership of Property, which the destructor deletes. It must be heap allocated and belong
// to one struct only.
void UStruct::AddProperty(FProperty* Property)
{
    Property->Owner = this;
    Properties.Add(Property);
    // The cached schema was made for the old property list, so it is dropped here.
    delete ReferenceSchema;
    ReferenceSchema = nullptr;
}

// UClass

FName UClass::GetConfigName() const
{
    // The nearest class with a name of its own wins, so a subclass inherits the config name unless
    // it sets one.
    for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
    {
        if (!Class->OwnConfigName.IsNone())
        {
            return Class->OwnConfigName;
        }
    }
    return NAME_None;
}

FString UClass::GetPrefixCPP() const
{
    const std::string Cpp = ToStd(CppName);
    // Gives the first letter only if the rest equals the reflected name: "UCommandlet" with the
    // name "Commandlet" gives "U". The size test comes first because substr(1) throws on an empty
    // string.
    return ToFString(Cpp.size() > 1 && Cpp.substr(1) == ToStd(GetFName()) ? Cpp.substr(0, 1) : std::string());
}

FName UClass::GetDefaultObjectName() const
{
    return FName((DefaultObjectPrefix + ToStd(GetFName())).c_str());
}

// Creates the default object on first request and caches it, even though the method is const.
// Returns null if there is no constructor, or if creation is needed but not allowed.
UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
    // While the object is being built, a nested call from its own construction returns the
    // still-null pointer here instead of recursing without end.
    if (ClassDefaultObject || !bCreateIfNeeded || bBuildingDefaultObject)
    {
        return ClassDefaultObject;
    }
    if (!ClassConstructor)
    {
        return nullptr;
    }
    bBuildingDefaultObject = true;
    FStaticConstructObjectParameters Params;
    Params.Class = const_cast<UClass*>(this);
    Params.Outer = GetOuterUPackage();
    Params.Name = GetDefaultObjectName();
    // RF_ClassDefaultObject sets this object apart from ordinary instances.
    Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
    ClassDefaultObject = StaticConstructObject_Internal(Params);
    bBuildingDefaultObject = false;
    return ClassDefaultObject;
}

UFunction* UClass::FindFunctionByName(FName InName, bool bIncludeSuper) const
{
    // Without bIncludeSuper the step yields null, so only this class is searched. Otherwise an
    // override in a subclass is found before the base version.
    for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
    {
        for (UFunction* Function : Class->Functions)
        {
            if (Function->GetFName() == InName)
            {
                return Function;
            }
        }
    }
    return nullptr;
}

UPackage* UClass::GetOuterUPackage() const
{
    return GetOutermost();
}

// UScriptStruct

int32 UScriptStruct::GetStructureSize() const
{
    // Prefers the size of the real C++ type; PropertiesSize serves structs without C++ operations.
    return CppStructOps ? CppStructOps->GetSize() : PropertiesSize;
}

// Constructs ArrayDim values in raw memory, one structure size apart: with a size of 12, three
// values start at 0, 12 and 24. CppStructOps must be set, and Dest must have room for all of them.
void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
    const int32 Size = GetStructureSize();
    for (int32 Index = 0; Index < ArrayDim; ++Index)
    {
        CppStructOps->Construct(static_cast<uint8*>(Dest) + Index * Size);
    }
}

// Runs destructors only; the memory stays with the caller.
void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
    const int32 Size = GetStructureSize();
    for (int32 Index = 0; Index < ArrayDim; ++Index)
    {
        CppStructOps->Destruct(static_cast<uint8*>(Dest) + Index * Size);
    }
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
    const int32 Size = GetStructureSize();
    for (int32 Index = 0; Index < ArrayDim; ++Index)
    {
        CppStructOps->Copy(static_cast<uint8*>(Dest) + Index * Size,
                           static_cast<const uint8*>(Src) + Index * Size);
    }
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B) const
{
    // The type's own comparison takes priority. Without one, the structs are equal if every
    // visited property is.
    if (CppStructOps && CppStructOps->HasIdentical())
    {
        return CppStructOps->Identical(A, B);
    }
    bool bSame = true;
    ForEachProperty(
        [&](FProperty* Property)
        {
            // Once a difference is found, the remaining visits skip the comparison.
            bSame = bSame && Property->Identical(Property->ContainerPtrToValuePtr<void>(A),
                                                 Property->ContainerPtrToValuePtr<void>(B));
        });
    return bSame;
}

FString UScriptStruct::ExportText(const void* StructData) const
{
    std::string Out;
    UlvoPropertyText::ExportStructText(this, Out, StructData);
    return ToFString(Out);
}

bool UScriptStruct::ImportText(const TCHAR* Text, void* StructData) const
{
    const char* End =
        UlvoPropertyText::ImportStructText(this, Text ? Text : "", StructData, /*bNested=*/false);
    // The whole text has to be consumed, apart from trailing spaces. StructData may already have
    // been written when this returns false.
    return End && *UlvoPropertyText::SkipSpaces(End) == '\0';
}

std::string UScriptStruct::ExportJson(const void* StructData) const
{
    std::string Out;
    UlvoPropertyText::ExportStructJson(this, Out, StructData);
    return Out;
}

// UEnum

FName UEnum::GetNameByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index].first : NAME_None;
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
    if (!Names.IsValidIndex(Index))
    {
        return FString();
    }
    const std::string Full = ToStd(Names[Index].first);
    // Cuts at the last scope mark, so "EMode::Fast" gives "Fast"; an unscoped name is returned
    // whole.
    const size_t Scope = Full.rfind("::");
    return ToFString(Scope == std::string::npos ? Full : Full.substr(Scope + 2));
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index].second : int64(INDEX_NONE);
}

FName UEnum::GetNameByValue(int64 Value) const
{
    return GetNameByIndex(GetIndexByValue(Value));
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
    return GetNameStringByIndex(GetIndexByValue(Value));
}

int64 UEnum::GetValueByName(FName InName) const
{
    return GetValueByIndex(GetIndexByName(InName));
}

int64 UEnum::GetValueByNameString(const FString& InName) const
{
    // Building the FName adds the text to the name table even if the enum has no such entry.
    return GetValueByName(FName(InName));
}

int32 UEnum::GetIndexByName(FName InName) const
{
    const std::string Wanted = ToStd(InName);
    for (int32 Index = 0; Index < Names.Num(); ++Index)
    {
        // Accepts the full or the short name in any case: both "EMode::Fast" and "fast" find the
        // entry "EMode::Fast". The first match wins.
        if (Names[Index].first == InName || EqualsIgnoreCase(ToStd(GetNameStringByIndex(Index)), Wanted))
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

int32 UEnum::GetIndexByValue(int64 Value) const
{
    // If several entries share a value, the first one gives the name.
    for (int32 Index = 0; Index < Names.Num(); ++Index)
    {
        if (Names[Index].second == Value)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

int64 UEnum::GetMaxEnumValue() const
{
    return Names.Num() > 0 ? Names.Last().second : 0;
}

bool UEnum::IsValidEnumValue(int64 Value) const
{
    return GetIndexByValue(Value) != INDEX_NONE;
}

FString UEnum::GetDisplayNameStringByIndex(int32 Index) const
{
    // An empty display name counts as none and falls back to the short name.
    if (DisplayNames.IsValidIndex(Index) && !DisplayNames[Index].IsEmpty())
    {
        return DisplayNames[Index];
    }
    return GetNameStringByIndex(Index);
}

// UFunction

UClass* UFunction::GetOwnerClass() const
{
    return Cast<UClass>(GetOuter());
}

void UFunction::Invoke(UObject* Object, void* Parms) const
{
    // Does nothing without a native function or an object, and leaves Parms untouched in that
    // case.
    if (NativeFunc && Object)
    {
        NativeFunc(Object, Parms);
    }
}
