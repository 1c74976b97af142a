#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <memory>
#include <string>
#include <type_traits>

class FProperty;
class FReferenceSchema;
class UFunction;
class UPackage;

// A reflected type or member: the common base of structs, classes, enums and functions.
class UField : public UObject
{
    DECLARE_CLASS_INTRINSIC(UField, UObject, CLASS_Abstract, "/Script/CoreUObject")

public:
    UField() = default;

    // The C++ name as declared ("AHamsterPawn", "FWheelPlatform", "EPawHitResult").
    const FString& GetNameCPP() const { return CppName; }
    // Key/value metadata from the markup (Category, DisplayName, ...); empty when absent.
    const FString& GetMetaData(const TCHAR* Key) const;
    bool HasMetaData(const TCHAR* Key) const;
    void SetMetaData(const TCHAR* Key, const TCHAR* Value);

protected:
    friend class FReflectionRegistry;

    FString CppName;
    TArray<std::pair<FString, FString>> MetaData;
};

// Something with properties: the base of script structs, classes and functions.
class UStruct : public UField
{
    DECLARE_CLASS_INTRINSIC(UStruct, UField, CLASS_None, "/Script/CoreUObject")

public:
    UStruct() = default;
    ~UStruct() override;

    UStruct* GetSuperStruct() const { return SuperStruct; }
    bool IsChildOf(const UStruct* SomeBase) const;
    template <class T>
    bool IsChildOf() const
    {
        return IsChildOf(T::StaticClass());
    }

    // This type's own properties, in declaration order.
    const TArray<FProperty*>& GetOwnProperties() const { return Properties; }
    // Every property, the super type's first (each super type in declaration order).
    void ForEachProperty(const TFunction<void(FProperty*)>& Visitor, bool bIncludeSuper = true) const;
    // Own and inherited properties, super first.
    TArray<FProperty*> GetProperties(bool bIncludeSuper = true) const;
    FProperty* FindPropertyByName(FName InName) const;

    int32 GetPropertiesSize() const { return PropertiesSize; }
    int32 GetMinAlignment() const { return MinAlignment; }

    // Takes ownership; used by registration.
    void AddProperty(FProperty* Property);

protected:
    friend class FReflectionRegistry;
    friend class FReferenceSchema;

    UStruct* SuperStruct = nullptr;
    TArray<FProperty*> Properties;
    int32 PropertiesSize = 0;
    int32 MinAlignment = 1;

private:
    // Where a value of this type holds object references; built on first use, owned here.
    mutable FReferenceSchema* ReferenceSchema = nullptr;
};

// What registration needs to know about a native class.
struct FClassParams
{
    const TCHAR* CppName = nullptr;      // "AHamsterPawn"
    UClass* (*SuperClassFn)() = nullptr; // null only for UObject
    uint32 Size = 0;
    uint32 Alignment = 0;
    UObject* (*Constructor)() = nullptr; // null when the C++ class is abstract
    EClassFlags Flags = CLASS_None;      // the class's own flags
    const TCHAR* ConfigName = nullptr;   // own config name; null inherits the super class's
    const TCHAR* PackageName = nullptr;  // intrinsic classes only; generated ones use their unit's
    void (*RegisterProperties)(FClassBuilder&) = nullptr;
};

// A reflected class: its super class, flags, config name, properties, functions and default object.
class UClass : public UStruct
{
    DECLARE_CLASS_INTRINSIC(UClass, UStruct, CLASS_None, "/Script/CoreUObject")

public:
    using ClassConstructorType = UObject* (*)();

    UClass() = default;

    UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }

    EClassFlags GetClassFlags() const { return ClassFlags; }
    bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
    bool HasAllClassFlags(EClassFlags FlagsToCheck) const
    {
        return (ClassFlags & FlagsToCheck) == FlagsToCheck;
    }

    // The config name ("Game", "Engine"), inherited from the super class when this class names none;
    // NAME_None when no class up the chain names one.
    FName GetConfigName() const;

    // "A" for actors, "U" for other objects: the first letter of the C++ name.
    FString GetPrefixCPP() const;

    // The class default object, built on first request (flag RF_ClassDefaultObject, outer the class's
    // package, named "Default__<Name>"). Null for a class whose C++ type is abstract.
    UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
    template <class T>
    T* GetDefaultObject() const
    {
        return static_cast<T*>(GetDefaultObject());
    }
    FName GetDefaultObjectName() const;

    // Reflected functions of this class (and, by default, its super classes).
    UFunction* FindFunctionByName(FName InName, bool bIncludeSuper = true) const;
    const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }

    UPackage* GetOuterUPackage() const;

    bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }
    // True when NewObject can make an instance (registered constructor, not abstract).
    bool CanCreateInstance() const { return ClassConstructor && !HasAnyClassFlags(CLASS_Abstract); }

    ClassConstructorType ClassConstructor = nullptr;

private:
    friend class FReflectionRegistry;
    friend class FClassBuilder;

    EClassFlags ClassFlags = CLASS_None;
    FName OwnConfigName;
    TArray<UFunction*> Functions;
    mutable UObject* ClassDefaultObject = nullptr;
    mutable bool bBuildingDefaultObject = false;
};

// A reflected struct (USTRUCT or one of the engine's maths types).
class UScriptStruct : public UStruct
{
    DECLARE_CLASS_INTRINSIC(UScriptStruct, UStruct, CLASS_None, "/Script/CoreUObject")

public:
    // Type-erased life-cycle operations of the native struct.
    struct ICppStructOps
    {
        ICppStructOps(int32 InSize, int32 InAlignment) : Size(InSize), Alignment(InAlignment) {}
        virtual ~ICppStructOps() = default;
        virtual void Construct(void* Dest) const = 0;
        virtual void Destruct(void* Dest) const = 0;
        virtual void Copy(void* Dest, const void* Src) const = 0;
        // Null when the struct has no operator==; values are then compared property by property.
        virtual bool HasIdentical() const = 0;
        virtual bool Identical(const void* A, const void* B) const = 0;
        int32 GetSize() const { return Size; }
        int32 GetAlignment() const { return Alignment; }

    private:
        int32 Size;
        int32 Alignment;
    };

    template <class T>
    struct TCppStructOps final : ICppStructOps
    {
        TCppStructOps() : ICppStructOps(sizeof(T), alignof(T)) {}
        void Construct(void* Dest) const override { new (Dest) T(); }
        void Destruct(void* Dest) const override { static_cast<T*>(Dest)->~T(); }
        void Copy(void* Dest, const void* Src) const override
        {
            *static_cast<T*>(Dest) = *static_cast<const T*>(Src);
        }
        bool HasIdentical() const override
        {
            return requires(const T& V)
            {
                V == V;
            };
        }
        bool Identical(const void* A, const void* B) const override
        {
            if constexpr (requires(const T& V) { V == V; })
            {
                return *static_cast<const T*>(A) == *static_cast<const T*>(B);
            }
            else
            {
                return false;
            }
        }
    };

    UScriptStruct() = default;

    int32 GetStructureSize() const;
    // Constructs ArrayDim default values at Dest (raw memory).
    void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
    void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
    void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
    bool CompareScriptStruct(const void* A, const void* B) const;
    const ICppStructOps* GetCppStructOps() const { return CppStructOps.get(); }

    // "(AngleDegrees=0.000000,Width=1.000000)": every property, in order.
    FString ExportText(const void* StructData) const;
    // Reads "(Field=Value,...)" (any subset, any order) or, by position, "(1,2,3)" and "1,2,3".
    bool ImportText(const TCHAR* Text, void* StructData) const;
    // A JSON object of the properties; the engine's maths types write a plain array ([x, y, z]).
    std::string ExportJson(const void* StructData) const;
    // Maths types (vectors, rotators, colours) are written as JSON arrays of their fields.
    bool IsJsonArray() const { return bJsonArray; }

private:
    friend class FReflectionRegistry;
    friend class FStructBuilder;

    std::unique_ptr<ICppStructOps> CppStructOps;
    bool bJsonArray = false;
};

// A reflected enum. Entries are the declared values in order, then the engine's hidden "<Enum>_MAX"
// entry (value one past the largest), which NumEnums counts as the engine does.
class UEnum : public UField
{
    DECLARE_CLASS_INTRINSIC(UEnum, UField, CLASS_None, "/Script/CoreUObject")

public:
    enum class ECppForm : uint8
    {
        Regular,
        Namespaced,
        EnumClass
    };

    UEnum() = default;

    int32 NumEnums() const { return Names.Num(); }
    // "EPawHitResult::Parried" for enum classes, as the engine names them.
    FName GetNameByIndex(int32 Index) const;
    // "Parried".
    FString GetNameStringByIndex(int32 Index) const;
    int64 GetValueByIndex(int32 Index) const;
    FName GetNameByValue(int64 Value) const;
    FString GetNameStringByValue(int64 Value) const;
    // Accepts the short ("Parried") and the qualified ("EPawHitResult::Parried") form; INDEX_NONE if absent.
    int64 GetValueByName(FName InName) const;
    int64 GetValueByNameString(const FString& InName) const;
    int32 GetIndexByName(FName InName) const;
    int32 GetIndexByValue(int64 Value) const;
    int64 GetMaxEnumValue() const;
    bool IsValidEnumValue(int64 Value) const;
    ECppForm GetCppForm() const { return CppForm; }
    // The display name from UMETA(DisplayName="..."), else the short name.
    FString GetDisplayNameStringByIndex(int32 Index) const;

private:
    friend class FReflectionRegistry;

    TArray<std::pair<FName, int64>> Names;
    TArray<FString> DisplayNames;
    ECppForm CppForm = ECppForm::EnumClass;
};

// A reflected member function. Only functions without parameters are registered; Invoke calls the native
// member through a thunk.
class UFunction : public UStruct
{
    DECLARE_CLASS_INTRINSIC(UFunction, UStruct, CLASS_None, "/Script/CoreUObject")

public:
    using FNativeFuncPtr = void (*)(UObject* Context, void* Parms);

    UFunction() = default;

    EFunctionFlags FunctionFlags = FUNC_None;
    uint8 NumParms = 0;
    uint16 ParmsSize = 0;

    bool HasAnyFunctionFlags(EFunctionFlags FlagsToCheck) const
    {
        return (FunctionFlags & FlagsToCheck) != 0;
    }
    FNativeFuncPtr GetNativeFunc() const { return NativeFunc; }
    UClass* GetOwnerClass() const;
    void Invoke(UObject* Object, void* Parms) const;

private:
    friend class FReflectionRegistry;

    FNativeFuncPtr NativeFunc = nullptr;
};

// Reflection of the engine's own value types (FVector, FRotator, FLinearColor, ...).
template <class T>
struct TBaseStructure;

#define ULVO_DECLARE_BASE_STRUCTURE(TStruct)                                                                 \
    template <>                                                                                              \
    struct TBaseStructure<TStruct>                                                                           \
    {                                                                                                        \
        static UScriptStruct* Get();                                                                         \
    };

ULVO_DECLARE_BASE_STRUCTURE(FVector)
ULVO_DECLARE_BASE_STRUCTURE(FVector2D)
ULVO_DECLARE_BASE_STRUCTURE(FRotator)
ULVO_DECLARE_BASE_STRUCTURE(FQuat)
ULVO_DECLARE_BASE_STRUCTURE(FLinearColor)
ULVO_DECLARE_BASE_STRUCTURE(FColor)
ULVO_DECLARE_BASE_STRUCTURE(FTransform)

#undef ULVO_DECLARE_BASE_STRUCTURE

// The reflected struct of T: its StaticStruct() when it is a USTRUCT, else its base structure.
template <class T>
UScriptStruct* GetStaticStruct()
{
    if constexpr (requires { T::StaticStruct(); })
    {
        return T::StaticStruct();
    }
    else
    {
        return TBaseStructure<T>::Get();
    }
}

// Intrinsic class plumbing (see DECLARE_CLASS_INTRINSIC).
template <typename T>
struct TIntrinsicClassConstructor
{
    static UObject* Construct()
    {
        if constexpr (std::is_abstract_v<T>)
        {
            return nullptr;
        }
        else if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
        {
            return new T(FObjectInitializer::Get());
        }
        else
        {
            return new T();
        }
    }
};

void RegisterIntrinsicClassParams(UClass*& Slot, const FClassParams& Params);

template <typename TClass>
void RegisterIntrinsicClass(UClass*& Slot, const TCHAR* CppName)
{
    FClassParams Params;
    Params.CppName = CppName;
    if constexpr (!std::is_same_v<typename TClass::Super, TClass>)
    {
        Params.SuperClassFn = &TClass::Super::StaticClass;
    }
    Params.Size = sizeof(TClass);
    Params.Alignment = alignof(TClass);
    Params.Constructor = &TIntrinsicClassConstructor<TClass>::Construct;
    Params.Flags = TClass::StaticClassFlags | CLASS_Native | CLASS_Intrinsic;
    Params.ConfigName = TClass::StaticConfigName();
    Params.PackageName = TClass::StaticPackage();
    Params.RegisterProperties = &TClass::StaticRegisterIntrinsicProperties;
    RegisterIntrinsicClassParams(Slot, Params);
}

template <class T>
const T* GetDefault()
{
    return static_cast<const T*>(T::StaticClass()->GetDefaultObject());
}

template <class T>
T* GetMutableDefault()
{
    return static_cast<T*>(T::StaticClass()->GetDefaultObject());
}

template <class T>
T* FObjectInitializer::CreateDefaultSubobject(UObject* SubobjectOuter, FName SubobjectName,
                                              bool bTransient) const
{
    return SubobjectOuter ? SubobjectOuter->CreateDefaultSubobject<T>(SubobjectName, bTransient) : nullptr;
}
