/*
 * Converts property values to and from text and writes them as JSON, with a class per kind of
 * value. The container-level calls on FProperty find the value inside an object and pass its
 * address to the item methods, which structs and arrays call again for their parts with bNested
 * set. An import returns the position after the text it used, or null on failure, and the next
 * reader continues from there. Values are handled through untyped pointers, so raw memory needs
 * InitializeItem before it is copied to or imported into, and DestroyItem afterwards.
 */
#include "CoreUObjectLog.h"
#include "PropertyText.h"
#include "StringConv.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Class.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectArray.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace UlvoPropertyText;

namespace
{
const FString& EmptyString()
{
    // A static, so GetMetaData can return a reference that outlives the call.
    static const FString Empty;
    return Empty;
}

// Engine text for a missing object reference.
constexpr const char* NoneText = "None";

bool IsNoneText(const std::string& Text)
{
    // Empty text counts as a missing reference as well, in any property that uses this test.
    return Text.empty() || EqualsIgnoreCase(Text, NoneText);
}

// "StaticMesh'/Engine/BasicShapes/Cube.Cube'" -> "/Engine/BasicShapes/Cube.Cube".
std::string StripClassWrapper(const std::string& Text)
{
    const size_t Quote = Text.find('\'');
    // The length test makes sure that the closing quote is not the opening one. For "A'B'" the
    // first quote is at 1 and the length is 4, so one character is taken from position 2: "B".
    if (Quote != std::string::npos && Text.size() >= Quote + 2 && Text.back() == '\'')
    {
        return Text.substr(Quote + 1, Text.size() - Quote - 2);
    }
    return Text;
}

// An object pointer read from a property may be stale; only live objects are touched.
const UObject* LiveOrNull(const UObject* Object)
{
    // IsLive compares addresses without reading the object, so it has to come before any use of
    // the pointer.
    return Object && GUObjects.IsLive(Object) ? Object : nullptr;
}

// Reads a whole token as a decimal integer that fits T. OutValue is written only on success;
// leftover characters, overflow and values outside T's range are refused, so "300" fails for
// uint8.
template <typename T>
bool ParseInteger(const std::string& Token, T& OutValue)
{
    if (Token.empty())
    {
        return false;
    }
    const char* Begin = Token.c_str();
    char* End = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    if constexpr (std::is_signed_v<T>)
    {
        long long Parsed = std::strtoll(Begin, &End, 10);
        // strtoll stops at the '.' or exponent, and the token is then read again as a double.
        // "1e3" gives 1 at first and 1000 after the second read; "3.7" is cut to 3.
        if (End != Begin && (*End == '.' || *End == 'e' || *End == 'E'))
        {
            Parsed = static_cast<long long>(std::strtod(Begin, &End)); // "3.0" reads as 3
        }
        if (End == Begin || *End != '\0' || errno == ERANGE || Parsed < std::numeric_limits<T>::min() ||
            Parsed > std::numeric_limits<T>::max())
        {
            return false;
        }
        OutValue = T(Parsed);
    }
    else
    {
        // strtoull accepts a minus sign and wraps the result to a huge positive number, so the
        // sign is refused first.
        if (Token[0] == '-')
        {
            return false;
        }
        unsigned long long Parsed = std::strtoull(Begin, &End, 10);
        if (End != Begin && (*End == '.' || *End == 'e' || *End == 'E'))
        {
            Parsed = static_cast<unsigned long long>(std::strtod(Begin, &End));
        }
        if (End == Begin || *End != '\0' || errno == ERANGE || Parsed > std::numeric_limits<T>::max())
        {
            return false;
        }
        OutValue = T(Parsed);
    }
    return true;
}

template <typename T>
bool ParseFloat(const std::string& Token, T& OutValue)
{
    if (Token.empty())
    {
        return false;
    }
    std::string Number = Token;
    // The suffix is removed because strtod would stop at it and the leftover test below would
    // fail.
    if (Number.back() == 'f' || Number.back() == 'F')
    {
        Number.pop_back(); // C++ literal style "1.5f"
    }
    char* End = nullptr;
    const double Parsed = std::strtod(Number.c_str(), &End);
    // Rejects a token with no number in it and one with anything after the number, such as "1.5x".
    if (End == Number.c_str() || *End != '\0')
    {
        return false;
    }
    OutValue = T(Parsed);
    return true;
}

bool ParseBool(const std::string& Token, bool& OutValue)
{
    // The whole token must match, ignoring case. Other numbers, such as "2", match neither list,
    // and OutValue is then left alone.
    for (const char* Truthy : {"true", "1", "yes", "on"})
    {
        if (EqualsIgnoreCase(Token, Truthy))
        {
            OutValue = true;
            return true;
        }
    }
    for (const char* Falsy : {"false", "0", "no", "off"})
    {
        if (EqualsIgnoreCase(Token, Falsy))
        {
            OutValue = false;
            return true;
        }
    }
    return false;
}

// Reads an enum entry by short name, qualified name or number.
bool ParseEnumValue(const UEnum* Enum, const std::string& Token, int64& OutValue)
{
    if (Enum)
    {
        // Names are tried before numbers, so an entry's name wins if a token could be read both
        // ways.
        const int32 Index = Enum->GetIndexByName(FName(Token.c_str()));
        if (Index != INDEX_NONE)
        {
            OutValue = Enum->GetValueByIndex(Index);
            return true;
        }
    }
    // A number is accepted only if the enum has that value; without an enum, any int64 is.
    return ParseInteger(Token, OutValue) && (!Enum || Enum->IsValidEnumValue(OutValue));
}

// Reads a string-like value: quoted anywhere; bare at top level is the whole text.
const char* ReadStringValue(const char* Buffer, bool bNested, std::string& Out)
{
    const char* Cursor = SkipSpaces(Buffer);
    if (*Cursor == '"')
    {
        return ReadQuoted(Cursor, Out);
    }
    if (!bNested)
    {
        // Copies from Buffer rather than Cursor, so the leading spaces of an unquoted top-level
        // string are kept.
        Out = Buffer;
        return Buffer + Out.size();
    }
    // Inside a struct or array, bare text has to stop somewhere for the next item to be read, so
    // the whole rest cannot be taken.
    return ReadBare(Cursor, true, Out);
}

void AppendStringValue(std::string& Out, const std::string& Value, bool bNested)
{
    // Quotes are added only where the text shares a line with other items and would be misread
    // without them.
    if (bNested && NeedsQuotes(Value))
    {
        AppendQuoted(Out, Value);
    }
    else
    {
        Out += Value;
    }
}
} // namespace

// FProperty

FProperty::FProperty(const FPropertyParams& Params, int32 InElementSize)
    : Name(Params.Name), CppType(Params.CppType ? Params.CppType : ""),
      Specifiers(Params.Specifiers ? Params.Specifiers : ""), PropertyFlags(Params.Flags),
      Offset(Params.Offset), ElementSize(InElementSize)
{
    // MetaData is a flat list of key, value, key, value, ended by a null. A null list gives no
    // entries, and a key with no value after it ends the loop.
    for (const char* const* Pair = Params.MetaData; Pair && Pair[0] && Pair[1]; Pair += 2)
    {
        MetaData.Add({FString(Pair[0]), FString(Pair[1])});
    }
}

FString FProperty::GetName() const
{
    return Name.ToString();
}

FString FProperty::GetCPPType() const
{
    return CppType;
}

const FString& FProperty::GetMetaData(const TCHAR* Key) const
{
    // Keys match regardless of case, and the first match wins. A missing key gives an empty
    // string, so HasMetaData is needed to tell it from a key with an empty value.
    for (const auto& [MetaKey, Value] : MetaData)
    {
        if (EqualsIgnoreCase(ToStd(MetaKey), Key))
        {
            return Value;
        }
    }
    return EmptyString();
}

bool FProperty::HasMetaData(const TCHAR* Key) const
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

FString FProperty::ExportText(const void* Container) const
{
    std::string Out;
    // Container is the object or struct that holds the property; the item methods take the address
    // of the value itself.
    ExportTextItem(Out, ContainerPtrToValuePtr<void>(Container), /*bNested=*/false);
    return ToFString(Out);
}

bool FProperty::ImportText(const TCHAR* Text, void* Container) const
{
    const char* End =
        ImportTextItem(Text ? Text : "", ContainerPtrToValuePtr<void>(Container), /*bNested=*/false);
    // Text left over after the value makes the import fail; trailing spaces do not.
    return End && *SkipSpaces(End) == '\0';
}

std::string FProperty::ExportJson(const void* Container) const
{
    std::string Out;
    ExportJsonItem(Out, ContainerPtrToValuePtr<void>(Container));
    return Out;
}

FString FProperty::ExportDefault(UClass* Class) const
{
    const UObject* Default = Class ? Class->GetDefaultObject() : nullptr;
    // The class's default object serves as the container, so this shows the value a new instance
    // starts from. Without a class or default object the result is empty.
    return Default ? ExportText(Default) : FString();
}

std::string FProperty::ExportDefaultJson(UClass* Class) const
{
    const UObject* Default = Class ? Class->GetDefaultObject() : nullptr;
    // The JSON form needs a valid value even when there is no default object, hence null rather
    // than empty text.
    return Default ? ExportJson(Default) : std::string("null");
}

// Numbers

template <typename TCpp>
const char* TNumericProperty<TCpp>::GetTypeName() const
{
    // Chosen at compile time by exact type. The last branch covers uint64, the one type left among
    // the instantiations below; a newly added type would also land there unless it gets a branch.
    if constexpr (std::is_same_v<TCpp, float>)
        return "FloatProperty";
    else if constexpr (std::is_same_v<TCpp, double>)
        return "DoubleProperty";
    else if constexpr (std::is_same_v<TCpp, int8>)
        return "Int8Property";
    else if constexpr (std::is_same_v<TCpp, int16>)
        return "Int16Property";
    else if constexpr (std::is_same_v<TCpp, int32>)
        return "IntProperty";
    else if constexpr (std::is_same_v<TCpp, int64>)
        return "Int64Property";
    else if constexpr (std::is_same_v<TCpp, uint8>)
        return "ByteProperty";
    else if constexpr (std::is_same_v<TCpp, uint16>)
        return "UInt16Property";
    else if constexpr (std::is_same_v<TCpp, uint32>)
        return "UInt32Property";
    else
        return "UInt64Property";
}

template <typename TCpp>
void TNumericProperty<TCpp>::ExportTextItem(std::string& Out, const void* Value, bool) const
{
    const TCpp Number = GetPropertyValue(Value);
    if constexpr (std::is_floating_point_v<TCpp>)
    {
        char Buffer[64];
        std::snprintf(Buffer, sizeof(Buffer), "%f", double(Number)); // the engine's "1.500000"
        Out += Buffer;
    }
    else if constexpr (std::is_signed_v<TCpp>)
    {
        // Widening first gives the small integer types one to_string overload, so an int8 holding
        // 65 is written as "65".
        Out += std::to_string(static_cast<long long>(Number));
    }
    else
    {
        Out += std::to_string(static_cast<unsigned long long>(Number));
    }
}

template <typename TCpp>
const char* TNumericProperty<TCpp>::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    std::string Token;
    const char* End = ReadValueToken(Buffer, bNested, Token);
    TCpp Parsed{};
    bool bParsed = false;
    if constexpr (std::is_floating_point_v<TCpp>)
    {
        // End is tested first, since the token means nothing when reading it failed.
        bParsed = End && ParseFloat(Token, Parsed);
    }
    else
    {
        bParsed = End && ParseInteger(Token, Parsed);
    }
    if (!bParsed)
    {
        return nullptr;
    }
    // Reached only after a full parse, so a bad token leaves the old value in place.
    SetPropertyValue(Value, Parsed);
    return End;
}

template <typename TCpp>
void TNumericProperty<TCpp>::ExportJsonItem(std::string& Out, const void* Value) const
{
    if constexpr (std::is_floating_point_v<TCpp>)
    {
        AppendJsonNumber(Out, GetPropertyValue(Value));
    }
    else
    {
        // An integer's text form is already a valid JSON number.
        ExportTextItem(Out, Value, true);
    }
}

// The template's members are defined in this .cpp, so other translation units can link only to the
// types instantiated here. A new numeric type needs a line in this list and a name in GetTypeName.
template class TNumericProperty<int8>;
template class TNumericProperty<int16>;
template class TNumericProperty<int32>;
template class TNumericProperty<int64>;
template class TNumericProperty<uint8>;
template class TNumericProperty<uint16>;
template class TNumericProperty<uint32>;
template class TNumericProperty<uint64>;
template class TNumericProperty<float>;
template class TNumericProperty<double>;

// Bytes (optionally an old-style enum)

void FByteProperty::ExportTextItem(std::string& Out, const void* Value, bool bNested) const
{
    const UEnum* Enum = GetIntPropertyEnum();
    // A byte that matches no enum entry falls through and is written as a number.
    if (Enum && Enum->IsValidEnumValue(GetPropertyValue(Value)))
    {
        Out += ToStd(Enum->GetNameStringByValue(GetPropertyValue(Value)));
        return;
    }
    TNumericProperty<uint8>::ExportTextItem(Out, Value, bNested);
}

const char* FByteProperty::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    const UEnum* Enum = GetIntPropertyEnum();
    if (!Enum)
    {
        // Without an enum, the byte is read as a number from 0 to 255.
        return TNumericProperty<uint8>::ImportTextItem(Buffer, Value, bNested);
    }
    std::string Token;
    const char* End = ReadValueToken(Buffer, bNested, Token);
    int64 Parsed = 0;
    if (!End || !ParseEnumValue(Enum, Token, Parsed))
    {
        return nullptr;
    }
    SetPropertyValue(Value, uint8(Parsed));
    return End;
}

void FByteProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    // With an enum the JSON value is a string even when the byte has no matching entry and its
    // text is a number, so readers see one type.
    if (GetIntPropertyEnum())
    {
        std::string Text;
        ExportTextItem(Text, Value, true);
        AppendJsonString(Out, Text);
        return;
    }
    TNumericProperty<uint8>::ExportJsonItem(Out, Value);
}

// Booleans

void FBoolProperty::ExportTextItem(std::string& Out, const void* Value, bool) const
{
    Out += GetPropertyValue(Value) ? "True" : "False";
}

const char* FBoolProperty::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    std::string Token;
    const char* End = ReadValueToken(Buffer, bNested, Token);
    bool Parsed = false;
    // Accepts more spellings than the export writes: "yes", "on" and "1" read as true as well as
    // "True".
    if (!End || !ParseBool(Token, Parsed))
    {
        return nullptr;
    }
    SetPropertyValue(Value, Parsed);
    return End;
}

void FBoolProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    Out += GetPropertyValue(Value) ? "true" : "false";
}

// Strings

void FStrProperty::ExportTextItem(std::string& Out, const void* Value, bool bNested) const
{
    const std::string Text = ToStd(*static_cast<const FString*>(Value));
    if (bNested)
    {
        // Quoting keeps commas and brackets inside the string from ending the item when it is read
        // back.
        AppendQuoted(Out, Text); // the engine always quotes strings inside structs and arrays
    }
    else
    {
        Out += Text;
    }
}

const char* FStrProperty::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    std::string Text;
    // With bNested false and no opening quote, the entire text becomes the value, commas included.
    const char* End = ReadStringValue(Buffer, bNested, Text);
    if (!End)
    {
        return nullptr;
    }
    *static_cast<FString*>(Value) = ToFString(Text);
    return End;
}

void FStrProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    AppendJsonString(Out, ToStd(*static_cast<const FString*>(Value)));
}

bool FStrProperty::Identical(const void* A, const void* B) const
{
    // FString's == ignores case; two values differing in case are still different values.
    return ToStd(*static_cast<const FString*>(A)) == ToStd(*static_cast<const FString*>(B));
}

// Assigns, so Dest must already hold a constructed FString; raw memory goes through InitializeItem
// first.
void FStrProperty::CopyItem(void* Dest, const void* Src) const
{
    *static_cast<FString*>(Dest) = *static_cast<const FString*>(Src);
}

void FStrProperty::InitializeItem(void* Dest) const
{
    // Constructs in memory the caller supplies. DestroyItem runs the destructor and leaves that
    // memory to the caller.
    new (Dest) FString();
}

void FStrProperty::DestroyItem(void* Dest) const
{
    static_cast<FString*>(Dest)->~FString();
}

// Names

void FNameProperty::ExportTextItem(std::string& Out, const void* Value, bool bNested) const
{
    // Unlike strings, nested names are quoted only when their characters require it.
    AppendStringValue(Out, ToStd(*static_cast<const FName*>(Value)), bNested);
}

const char* FNameProperty::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    // "None" in any letter case and empty text both give a default FName.
    std::string Text;
    const char* End = ReadStringValue(Buffer, bNested, Text);
    if (!End)
    {
        return nullptr;
    }
    *static_cast<FName*>(Value) = IsNoneText(Text) ? FName() : FName(Text.c_str());
    return End;
}

void FNameProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    AppendJsonString(Out, ToStd(*static_cast<const FName*>(Value)));
}

bool FNameProperty::Identical(const void* A, const void* B) const
{
    return *static_cast<const FName*>(A) == *static_cast<const FName*>(B);
}

void FNameProperty::CopyItem(void* Dest, const void* Src) const
{
    *static_cast<FName*>(Dest) = *static_cast<const FName*>(Src);
}

void FNameProperty::InitializeItem(void* Dest) const
{
    new (Dest) FName();
}

void FNameProperty::DestroyItem(void* Dest) const
{
    static_cast<FName*>(Dest)->~FName();
}

// Enums

int64 FEnumProperty::GetValue(const void* Value) const
{
    // The enum's storage size selects the type to read, and bSigned decides how the top bit is
    // taken: a single byte 0xFF reads as -1 if signed and 255 if not.
    switch (GetElementSize())
    {
    case 1:
        return bSigned ? int64(*static_cast<const int8*>(Value)) : int64(*static_cast<const uint8*>(Value));
    case 2:
        return bSigned ? int64(*static_cast<const int16*>(Value)) : int64(*static_cast<const uint16*>(Value));
    case 4:
        return bSigned ? int64(*static_cast<const int32*>(Value)) : int64(*static_cast<const uint32*>(Value));
    default:
        return *static_cast<const int64*>(Value);
    }
}

void FEnumProperty::SetValue(void* Value, int64 NewValue) const
{
    // One unsigned write per size serves both signs, as the stored bits are the same. Writing -1
    // to one byte stores 0xFF, which GetValue turns back into -1 for a signed enum.
    switch (GetElementSize())
    {
    case 1:
        *static_cast<uint8*>(Value) = uint8(NewValue);
        break;
    case 2:
        *static_cast<uint16*>(Value) = uint16(NewValue);
        break;
    case 4:
        *static_cast<uint32*>(Value) = uint32(NewValue);
        break;
    default:
        *static_cast<int64*>(Value) = NewValue;
        break;
    }
}

void FEnumProperty::ExportTextItem(std::string& Out, const void* Value, bool) const
{
    const UEnum* Enum = GetEnum();
    const int64 Number = GetValue(Value);
    // A value without an entry, such as a combination of flags that has no name, is written as its
    // number.
    if (Enum && Enum->IsValidEnumValue(Number))
    {
        Out += ToStd(Enum->GetNameStringByValue(Number));
    }
    else
    {
        Out += std::to_string(Number);
    }
}

const char* FEnumProperty::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    std::string Token;
    const char* End = ReadValueToken(Buffer, bNested, Token);
    int64 Parsed = 0;
    if (!End || !ParseEnumValue(GetEnum(), Token, Parsed))
    {
        return nullptr;
    }
    SetValue(Value, Parsed);
    return End;
}

void FEnumProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    std::string Text;
    // Uses the text form, so a value without an entry becomes a quoted number and the JSON type
    // stays a string.
    ExportTextItem(Text, Value, true);
    AppendJsonString(Out, Text);
}

// Structs

void FStructProperty::ExportTextItem(std::string& Out, const void* Value, bool) const
{
    ExportStructText(GetStruct(), Out, Value);
}

const char* FStructProperty::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    // Read into a copy so a half-read value never lands.
    const UScriptStruct* Struct = GetStruct();
    const int32 Size = Struct->GetStructureSize();
    // Rounds the size up to whole max_align_t units, which also aligns the scratch memory. If a
    // unit is 16 bytes, a struct of 20 gets (20 + 15) / 16 = 2 units, or 32 bytes.
    std::vector<std::max_align_t> Storage((size_t(Size) + sizeof(std::max_align_t) - 1) /
                                          sizeof(std::max_align_t));
    void* Scratch = Storage.data();
    Struct->InitializeStruct(Scratch);
    // Starts from the current value, so whatever ImportStructText leaves untouched keeps its
    // present content.
    Struct->CopyScriptStruct(Scratch, Value);
    const char* End = ImportStructText(Struct, Buffer, Scratch, bNested);
    if (End)
    {
        Struct->CopyScriptStruct(Value, Scratch);
    }
    // Runs on success and failure alike; the vector frees only bytes and would not run the
    // destructors of the struct's members.
    Struct->DestroyStruct(Scratch);
    return End;
}

void FStructProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    ExportStructJson(GetStruct(), Out, Value);
}

bool FStructProperty::Identical(const void* A, const void* B) const
{
    return GetStruct()->CompareScriptStruct(A, B);
}

void FStructProperty::CopyItem(void* Dest, const void* Src) const
{
    GetStruct()->CopyScriptStruct(Dest, Src);
}

void FStructProperty::InitializeItem(void* Dest) const
{
    GetStruct()->InitializeStruct(Dest);
}

void FStructProperty::DestroyItem(void* Dest) const
{
    GetStruct()->DestroyStruct(Dest);
}

// Object references

FObjectPropertyBase::FObjectPropertyBase(const FPropertyParams& Params, int32 InSize)
    : FProperty(Params, InSize),
      ReferencedClassName(Params.ReferencedClass ? Params.ReferencedClass : "UObject")
{
}

UClass* FObjectPropertyBase::GetPropertyClass() const
{
    // Looked up by name on first use and then cached. The fallback to UObject is cached too, so
    // the warning is logged once per property.
    if (!PropertyClass)
    {
        PropertyClass = FindClassByName(FName(ReferencedClassName.c_str()));
        if (!PropertyClass)
        {
            UE_LOG(LogUObject, Warning, TEXT("Property '%s': class '%s' is not registered; using Object"),
                   *GetName(), ReferencedClassName.c_str());
            PropertyClass = UObject::StaticClass();
        }
    }
    return PropertyClass;
}

void FObjectPropertyBase::ExportTextItem(std::string& Out, const void* Value, bool) const
{
    // A reference to a destroyed object is written as "None" rather than followed.
    const UObject* Object = LiveOrNull(GetObjectPropertyValue(Value));
    Out += Object ? ToStd(Object->GetPathName()) : NoneText;
}

bool FObjectPropertyBase::ResolveImportedObject(const std::string& Path, UObject*& OutObject) const
{
    UClass* Class = GetPropertyClass();
    // Objects already in memory are preferred; loading is tried only when none is found.
    UObject* Object = StaticFindObject(Class, nullptr, Path.c_str());
    if (!Object)
    {
        Object = StaticLoadObject(Class, nullptr, Path.c_str());
    }
    // The class is checked again on the result, so a reference cannot end up holding an object of
    // an unrelated class. OutObject is untouched on failure.
    if (!Object || !Object->IsA(Class))
    {
        return false;
    }
    OutObject = Object;
    return true;
}

const char* FObjectPropertyBase::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    std::string Token;
    const char* End = ReadValueToken(Buffer, bNested, Token);
    if (!End)
    {
        return nullptr;
    }
    UObject* Object = nullptr;
    // "None" or empty text skips the look-up and stores null. A path that cannot be resolved fails
    // the import and keeps the old reference.
    if (!IsNoneText(Token) && !ResolveImportedObject(StripClassWrapper(Token), Object))
    {
        return nullptr;
    }
    SetObjectPropertyValue(Value, Object);
    return End;
}

void FObjectPropertyBase::ExportJsonItem(std::string& Out, const void* Value) const
{
    const UObject* Object = LiveOrNull(GetObjectPropertyValue(Value));
    if (Object)
    {
        // JSON gets the short name, whereas the text form has the full path that an import can
        // resolve.
        AppendJsonString(Out, ToStd(Object->GetName()));
    }
    else
    {
        Out += "null";
    }
}

bool FObjectPropertyBase::Identical(const void* A, const void* B) const
{
    // Compares which object is referenced, not what the objects contain.
    return GetObjectPropertyValue(A) == GetObjectPropertyValue(B);
}

// Class references

FClassProperty::FClassProperty(const FPropertyParams& Params, const char* InMetaClassName)
    : FObjectProperty(FPropertyParams{Params.Name, Params.Offset, Params.Flags, Params.Specifiers,
                                      Params.CppType, "UClass", Params.MetaData}),
      MetaClassName(InMetaClassName ? InMetaClassName : "UObject")
{
}

UClass* FClassProperty::GetMetaClass() const
{
    // Resolved and cached like the property class, but it limits which classes may be stored,
    // while the property class is that of the stored object, UClass.
    if (!MetaClass)
    {
        MetaClass = FindClassByName(FName(MetaClassName.c_str()));
        if (!MetaClass)
        {
            UE_LOG(LogUObject, Warning, TEXT("Property '%s': class '%s' is not registered; using Object"),
                   *GetName(), MetaClassName.c_str());
            MetaClass = UObject::StaticClass();
        }
    }
    return MetaClass;
}

bool FClassProperty::ResolveImportedObject(const std::string& Path, UObject*& OutObject) const
{
    // Text without a slash is taken as a class name, and anything else as an object path. Nothing
    // is loaded here, so the class must already exist.
    UClass* Class = Path.find('/') == std::string::npos
                        ? FindClassByName(FName(Path.c_str()))
                        : Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, Path.c_str()));
    // The metaclass itself passes as well as its subclasses. A path to something that is not a
    // class becomes null in the cast and is refused.
    if (!Class || !Class->IsChildOf(GetMetaClass()))
    {
        return false;
    }
    OutObject = Class;
    return true;
}

void FClassProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    FObjectPropertyBase::ExportJsonItem(Out, Value);
}

// Weak references

FWeakObjectProperty::FWeakObjectProperty(const FPropertyParams& Params)
    : FObjectPropertyBase(Params, sizeof(FWeakObjectPtr))
{
}

UObject* FWeakObjectProperty::GetObjectPropertyValue(const void* Value) const
{
    // Goes through the stored slot and serial number, so a destroyed target reads as null.
    return static_cast<const FWeakObjectPtr*>(Value)->Get();
}

void FWeakObjectProperty::SetObjectPropertyValue(void* Value, UObject* NewValue) const
{
    // Storing an object that is not live leaves the weak pointer empty.
    static_cast<FWeakObjectPtr*>(Value)->Reset(NewValue);
}

void FWeakObjectProperty::CopyItem(void* Dest, const void* Src) const
{
    *static_cast<FWeakObjectPtr*>(Dest) = *static_cast<const FWeakObjectPtr*>(Src);
}

void FWeakObjectProperty::InitializeItem(void* Dest) const
{
    // The memory must hold a constructed weak pointer before Reset or an assignment is used on it.
    new (Dest) FWeakObjectPtr();
}

void FWeakObjectProperty::DestroyItem(void* Dest) const
{
    static_cast<FWeakObjectPtr*>(Dest)->~FWeakObjectPtr();
}

// Soft references

FSoftObjectProperty::FSoftObjectProperty(const FPropertyParams& Params)
    : FObjectPropertyBase(Params, sizeof(FSoftObjectPtr))
{
}

UObject* FSoftObjectProperty::GetObjectPropertyValue(const void* Value) const
{
    // Text and JSON export do not use this; they read the stored path, so the target need not be
    // in memory.
    return static_cast<const FSoftObjectPtr*>(Value)->Get();
}

void FSoftObjectProperty::SetObjectPropertyValue(void* Value, UObject* NewValue) const
{
    *static_cast<FSoftObjectPtr*>(Value) = FSoftObjectPtr(NewValue);
}

void FSoftObjectProperty::ExportTextItem(std::string& Out, const void* Value, bool bNested) const
{
    const FSoftObjectPtr& Soft = *static_cast<const FSoftObjectPtr*>(Value);
    // Writes the path as recorded. It is quoted when nested if its characters would confuse the
    // reader.
    AppendStringValue(Out, Soft.IsNull() ? std::string(NoneText) : ToStd(Soft.GetPath().ToString()), bNested);
}

const char* FSoftObjectProperty::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    std::string Token;
    const char* End = ReadValueToken(Buffer, bNested, Token);
    // A malformed token is the only failure here: the path is not looked up, so one that names no
    // existing object is still accepted.
    if (!End)
    {
        return nullptr;
    }
    // A soft reference only records the path; nothing is loaded until asked.
    *static_cast<FSoftObjectPtr*>(Value) =
        IsNoneText(Token) ? FSoftObjectPtr()
                          : FSoftObjectPtr(FSoftObjectPath(ToFString(StripClassWrapper(Token))));
    return End;
}

void FSoftObjectProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    const FSoftObjectPtr& Soft = *static_cast<const FSoftObjectPtr*>(Value);
    if (Soft.IsNull())
    {
        Out += "null";
    }
    else
    {
        // Gives the full path, unlike hard references, which give the object's short name in JSON.
        AppendJsonString(Out, ToStd(Soft.GetPath().ToString()));
    }
}

bool FSoftObjectProperty::Identical(const void* A, const void* B) const
{
    return *static_cast<const FSoftObjectPtr*>(A) == *static_cast<const FSoftObjectPtr*>(B);
}

void FSoftObjectProperty::CopyItem(void* Dest, const void* Src) const
{
    *static_cast<FSoftObjectPtr*>(Dest) = *static_cast<const FSoftObjectPtr*>(Src);
}

void FSoftObjectProperty::InitializeItem(void* Dest) const
{
    new (Dest) FSoftObjectPtr();
}

void FSoftObjectProperty::DestroyItem(void* Dest) const
{
    static_cast<FSoftObjectPtr*>(Dest)->~FSoftObjectPtr();
}

// Arrays

FArrayProperty::FArrayProperty(const FPropertyParams& Params, FProperty* InInner,
                               const FScriptArrayOps& InOps)
    : FProperty(Params, int32(sizeof(TArray<int32>))), Inner(InInner), Ops(InOps)
{
}

FArrayProperty::~FArrayProperty()
{
    // The array property owns its element property, so Inner must be allocated with new and not be
    // shared.
    delete Inner;
}

void* FArrayProperty::GetElement(void* ArrayValue, int32 Index) const
{
    // Steps in bytes, because the element type is unknown here: with elements of 12 bytes, index 2
    // is at byte 24. The index is not checked, and a resize can make the pointer invalid.
    return static_cast<uint8*>(Ops.GetData(ArrayValue)) + Index * Ops.Size;
}

const void* FArrayProperty::GetElement(const void* ArrayValue, int32 Index) const
{
    return GetElement(const_cast<void*>(ArrayValue), Index);
}

void FArrayProperty::ExportTextItem(std::string& Out, const void* Value, bool) const
{
    Out += '(';
    const int32 Count = Num(Value);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (Index > 0)
        {
            Out += ',';
        }
        // Elements are exported as nested, so strings among them are quoted and the commas stay
        // unambiguous.
        Inner->ExportTextItem(Out, GetElement(Value, Index), /*bNested=*/true);
    }
    Out += ')';
}

const char* FArrayProperty::ImportTextItem(const char* Buffer, void* Value, bool bNested) const
{
    const char* Cursor = SkipSpaces(Buffer);
    const bool bParenthesised = *Cursor == '(';
    // Inside another value the brackets are required, since otherwise the array's commas could not
    // be told from the outer ones. At top level "1,2" is accepted as well as "(1,2)".
    if (!bParenthesised && bNested)
    {
        return nullptr;
    }
    if (bParenthesised)
    {
        ++Cursor;
    }
    // Elements are read into a fresh array, which replaces the value only when all of it was read.
    std::vector<std::max_align_t> Storage((sizeof(TArray<int32>) + sizeof(std::max_align_t) - 1) /
                                          sizeof(std::max_align_t));
    void* Scratch = Storage.data();
    // Builds an empty array in the scratch memory. Every way out of the loop leads to the Destruct
    // call below, so later changes must not return early.
    Ops.Construct(Scratch);
    bool bOk = true;
    for (;;)
    {
        Cursor = SkipSpaces(Cursor);
        // Tested before each element, so "()" and empty top-level text give an empty array, and a
        // comma before the closing bracket is accepted.
        if (*Cursor == ')' || *Cursor == '\0')
        {
            break;
        }
        const int32 Index = Ops.Num(Scratch);
        // The array grows by one default element before the read, and the element's address is
        // taken afterwards because growing can move the data.
        Ops.Resize(Scratch, Index + 1);
        Cursor = Inner->ImportTextItem(Cursor, GetElement(Scratch, Index), /*bNested=*/true);
        // One bad element fails the whole import; Cursor is null from here on and must not be
        // read.
        if (!Cursor)
        {
            bOk = false;
            break;
        }
        Cursor = SkipSpaces(Cursor);
        if (*Cursor == ',')
        {
            ++Cursor;
        }
        else if (*Cursor != ')' && *Cursor != '\0')
        {
            bOk = false;
            break;
        }
    }
    if (bOk && bParenthesised)
    {
        // The loop also stops at the end of the text, so a missing closing bracket is caught here.
        bOk = *Cursor == ')';
        ++Cursor;
    }
    else if (bOk && *Cursor == ')')
    {
        bOk = false;
    }
    if (bOk)
    {
        // Copies the elements into the existing array; until this point the caller's value has not
        // changed.
        Ops.Copy(Value, Scratch);
    }
    Ops.Destruct(Scratch);
    return bOk ? Cursor : nullptr;
}

void FArrayProperty::ExportJsonItem(std::string& Out, const void* Value) const
{
    Out += '[';
    const int32 Count = Num(Value);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (Index > 0)
        {
            Out += ", ";
        }
        // JSON items take no nested flag, because each kind of value does its own quoting.
        Inner->ExportJsonItem(Out, GetElement(Value, Index));
    }
    Out += ']';
}

bool FArrayProperty::Identical(const void* A, const void* B) const
{
    const int32 Count = Num(A);
    // Different lengths settle the matter, and checking them first keeps the loop within both
    // arrays.
    if (Count != Num(B))
    {
        return false;
    }
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // Uses the element property's own comparison, so an array of strings treats "a" and "A" as
        // different.
        if (!Inner->Identical(GetElement(A, Index), GetElement(B, Index)))
        {
            return false;
        }
    }
    return true;
}
