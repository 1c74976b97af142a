/*
 * Turns C++ declarations into the objects that describe them at run time. A unit holds one
 * callback, which receives an FRegistrar; the registrar adds enums, structs and classes to its
 * package and returns builders for the last two. The builders add properties through MakeProperty,
 * which picks the FProperty subclass at compile time from the member's declared type, and a class
 * builder also turns member functions into plain function pointers. Types are mostly passed around
 * as getter functions, so one type can be described before another it refers to has been built.
 */
#pragma once

// What generated registration code (X.gen.cpp) and hand registration of intrinsic classes build with.
// Game code never includes this directly.

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/ObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <cstddef>
#include <type_traits>

class FRegistrar;

// One declaring header's registration, queued at static initialisation and built later (by
// ProcessNewlyLoadedUObjects, or on demand by the first StaticClass/StaticStruct/StaticEnum of a type in it).
class FRegistrationUnit
{
public:
    FRegistrationUnit(const char* InPackageName, const char* InUnitName, void (*InRegister)(FRegistrar&));

    // A copy would carry its own built flags and could run the same callback a second time.
    FRegistrationUnit(const FRegistrationUnit&) = delete;
    FRegistrationUnit& operator=(const FRegistrationUnit&) = delete;

    const char* GetPackageName() const { return PackageName; }
    const char* GetUnitName() const { return UnitName; }
    bool IsBuilt() const { return bBuilt; }

    // Builds the unit if needed and returns what Slot then holds.
    template <class T>
    T* Resolve(T*& Slot)
    {
        // Slot is a reference because building is expected to fill it, so it is read again
        // afterwards. A request made while this unit is still building gets null if the type's
        // slot has not been filled yet.
        if (!Slot)
        {
            Build();
        }
        return Slot;
    }

    // Builds the types of this unit once; a nested request while building returns at once.
    void Build();

private:
    // Both names are kept as plain pointers, so the strings must outlive the unit, as string
    // literals do.
    const char* PackageName;
    const char* UnitName;
    void (*Register)(FRegistrar&);
    // Separate from bBuilt so that a build in progress can be told from a finished one; IsBuilt
    // reports only the second.
    bool bBuilding = false;
    bool bBuilt = false;
};

// Adds properties and functions to a class or struct being registered.
class FStructBuilder
{
public:
    explicit FStructBuilder(UStruct* InStruct) : Struct(InStruct) {}

    // Adds a property of C++ type T (the member's declared type); the compiler picks the property kind.
    template <typename T>
    FProperty* AddProperty(const FPropertyParams& Params);

    UStruct* GetStruct() const { return Struct; }

protected:
    UStruct* Struct;
};

class FClassBuilder : public FStructBuilder
{
public:
    explicit FClassBuilder(UClass* InClass) : FStructBuilder(InClass) {}

    // The downcast holds because the constructor accepts only a UClass.
    UClass* GetClass() const { return static_cast<UClass*>(Struct); }

    // Registers a reflected member function without parameters.
    template <auto MemberFunction>
    UFunction* AddFunction(const char* Name, EFunctionFlags Flags, const char* const* MetaData = nullptr)
    {
        // The member function is a template argument, so each one gets its own static Call whose
        // address fits a plain function pointer. No member pointer has to be stored.
        return AddNativeFunction(Name, Flags, &TFunctionThunk<MemberFunction>::Call, MetaData);
    }

    UFunction* AddNativeFunction(const char* Name, EFunctionFlags Flags, UFunction::FNativeFuncPtr Thunk,
                                 const char* const* MetaData);

private:
    // Left undefined on purpose: only the two specialisations below exist, so a function that
    // takes parameters or returns a value fails to compile.
    template <auto MemberFunction>
    struct TFunctionThunk;

    template <class TClass, void (TClass::*MemberFunction)()>
    struct TFunctionThunk<MemberFunction>
    {
        // The cast is unchecked, so Object must really be a TClass. The second argument is ignored
        // because these functions have no parameters.
        static void Call(UObject* Object, void*) { (static_cast<TClass*>(Object)->*MemberFunction)(); }
    };

    // A const member function has a different pointer type and would not match the specialisation
    // above.
    template <class TClass, void (TClass::*MemberFunction)() const>
    struct TFunctionThunk<MemberFunction>
    {
        static void Call(UObject* Object, void*) { (static_cast<const TClass*>(Object)->*MemberFunction)(); }
    };
};

// Parameters of an enum registration.
struct FEnumParams
{
    const char* CppName = nullptr; // "EPawHitResult"
    UEnum::ECppForm CppForm = UEnum::ECppForm::EnumClass;
    // Entries in declaration order: names, values and display names (null when none), count Num.
    const char* const* Names = nullptr;
    // Runs parallel to Names: Values[i] belongs to Names[i], so both need Num elements.
    const int64* Values = nullptr;
    const char* const* DisplayNames = nullptr;
    int32 Num = 0;
    const char* const* MetaData = nullptr;
};

// Parameters of a script struct registration.
struct FStructParams
{
    const char* CppName = nullptr; // "FWheelPlatform"
    // A getter rather than a pointer, so these parameters can be filled in before the super struct
    // exists.
    UScriptStruct* (*SuperStructFn)() = nullptr;
    UScriptStruct::ICppStructOps* (*MakeOps)() = nullptr;
    const char* const* MetaData = nullptr;
};

// Matches the type of FStructParams::MakeOps, so its address can be stored there and T is no
// longer needed. Each call allocates a new object.
template <class T>
UScriptStruct::ICppStructOps* MakeCppStructOps()
{
    return new UScriptStruct::TCppStructOps<T>();
}

// Registration of one unit's types into its package.
class FRegistrar
{
public:
    explicit FRegistrar(UPackage* InPackage) : Package(InPackage) {}

    UPackage* GetPackage() const { return Package; }

    UEnum* AddEnum(UEnum*& Slot, const FEnumParams& Params);
    FStructBuilder AddStruct(UScriptStruct*& Slot, const FStructParams& Params);
    // Params.PackageName is ignored: the unit's package is used.
    FClassBuilder AddClass(UClass*& Slot, const FClassParams& Params, const char* const* MetaData = nullptr);

private:
    UPackage* Package;
};

// Property kinds by C++ type.
namespace UlvoReflection
{
// The primary template has no ElementType, so asking for the element of a non-array is a compile
// error.
template <typename T>
struct TIsTArray : std::false_type
{
};
template <typename T>
struct TIsTArray<TArray<T>> : std::true_type
{
    using ElementType = T;
};

template <typename T>
struct TPointee
{
};
template <typename T>
struct TPointee<T*>
{
    using Type = T;
};
template <typename T>
struct TPointee<TObjectPtr<T>>
{
    using Type = T;
};

// Looks only at the pointer form, so it also works when the pointee is merely forward-declared.
template <typename T>
inline constexpr bool TIsObjectReference = false;
template <typename T>
inline constexpr bool TIsObjectReference<T*> = true;
template <typename T>
inline constexpr bool TIsObjectReference<TObjectPtr<T>> = true;

template <typename T>
inline constexpr bool TIsSubclassOf = false;
template <typename T>
inline constexpr bool TIsSubclassOf<TSubclassOf<T>> = true;

template <typename T>
inline constexpr bool TIsSoftObjectPtr = false;
template <typename T>
inline constexpr bool TIsSoftObjectPtr<TSoftObjectPtr<T>> = true;

template <typename T>
inline constexpr bool TIsWeakObjectPtr = false;
template <typename T>
inline constexpr bool TIsWeakObjectPtr<TWeakObjectPtr<T>> = true;

// Either half is enough. An expression that is invalid for T makes its half false instead of
// stopping compilation, so an unsupported type still reaches the message at the end of
// MakeProperty.
template <typename T>
inline constexpr bool TIsReflectedStruct = requires
{
    T::StaticStruct();
}
|| requires
{
    TBaseStructure<T>::Get();
};

template <typename TArrayType>
FScriptArrayOps MakeArrayOps()
{
    using ElementType = typename TIsTArray<TArrayType>::ElementType;
    // FArrayProperty is given the element size but not the size of the array object, so that size
    // has to be the same for every element type.
    static_assert(sizeof(TArrayType) == sizeof(TArray<int32>), "every TArray must have the same footprint");
    FScriptArrayOps Ops;
    // None of these lambdas captures anything, which is what lets them convert to plain function
    // pointers. Each casts the untyped address back to TArrayType, so the ops may only be used on
    // arrays of exactly that type.
    Ops.Num = [](const void* Array) { return int32(static_cast<const TArrayType*>(Array)->Num()); };
    Ops.GetData = [](void* Array) -> void* { return static_cast<TArrayType*>(Array)->GetData(); };
    Ops.Resize = [](void* Array, int32 NewNum) { static_cast<TArrayType*>(Array)->SetNum(NewNum); };
    // Dest is raw memory here. Copy assigns to an existing array, so Construct must come first;
    // Destruct ends the array's life without freeing Dest itself.
    Ops.Construct = [](void* Dest) { new (Dest) TArrayType(); };
    Ops.Destruct = [](void* Dest) { static_cast<TArrayType*>(Dest)->~TArrayType(); };
    Ops.Copy = [](void* Dest, const void* Src)
    { *static_cast<TArrayType*>(Dest) = *static_cast<const TArrayType*>(Src); };
    // The size of one element, not of the array object: 4 for TArray<int32>.
    Ops.Size = int32(sizeof(ElementType));
    return Ops;
}

// Makes the property for a value of type T (Params.Name/Offset describe where it lives).
template <typename T>
FProperty* MakeProperty(const FPropertyParams& Params)
{
    // The first matching branch wins, so narrow tests must stay above broad ones. bool and uint8
    // are also arithmetic, and UClass* is also an object reference; moved lower, they would get
    // the general property instead.
    if constexpr (std::is_same_v<T, bool>)
    {
        return new FBoolProperty(Params);
    }
    else if constexpr (std::is_same_v<T, uint8>)
    {
        return new FByteProperty(Params);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        using TUnderlying = std::underlying_type_t<T>;
        // Size and signedness tell the property how to read the raw value: an enum class over
        // uint8 passes 1 and false. StaticEnum is passed by address, not called, so the enum need
        // not be built yet.
        return new FEnumProperty(Params, int32(sizeof(T)), std::is_signed_v<TUnderlying>, &StaticEnum<T>);
    }
    else if constexpr (std::is_arithmetic_v<T>)
    {
        return new TNumericProperty<T>(Params);
    }
    else if constexpr (std::is_same_v<T, FString>)
    {
        return new FStrProperty(Params);
    }
    else if constexpr (std::is_same_v<T, FName>)
    {
        return new FNameProperty(Params);
    }
    else if constexpr (TIsSubclassOf<T>)
    {
        static_assert(sizeof(T) == sizeof(UClass*), "TSubclassOf must stay one class pointer");
        // Here the referenced class serves as the meta class, the base that a stored class must
        // derive from.
        return new FClassProperty(Params, Params.ReferencedClass);
    }
    else if constexpr (std::is_same_v<T, UClass*> || std::is_same_v<T, TObjectPtr<UClass>>)
    {
        // A bare class reference names no narrower base, so the meta class is UObject whatever
        // Params.ReferencedClass holds.
        return new FClassProperty(Params, "UObject");
    }
    else if constexpr (TIsObjectReference<T>)
    {
        static_assert(sizeof(T) == sizeof(UObject*), "object references must stay one pointer");
        return new FObjectProperty(Params);
    }
    else if constexpr (TIsWeakObjectPtr<T>)
    {
        // The property works on the untyped FWeakObjectPtr and knows T only by name, so the typed
        // wrapper may not add members. The soft reference below follows the same rule.
        static_assert(sizeof(T) == sizeof(FWeakObjectPtr), "TWeakObjectPtr must stay an FWeakObjectPtr");
        return new FWeakObjectProperty(Params);
    }
    else if constexpr (TIsSoftObjectPtr<T>)
    {
        static_assert(sizeof(T) == sizeof(FSoftObjectPtr), "TSoftObjectPtr must stay an FSoftObjectPtr");
        return new FSoftObjectProperty(Params);
    }
    else if constexpr (TIsTArray<T>::value)
    {
        using ElementType = typename TIsTArray<T>::ElementType;
        static_assert(!TIsTArray<ElementType>::value, "arrays of arrays cannot be reflected");
        // Describes one element. The copy keeps ReferencedClass, which reference elements need to
        // find their class.
        FPropertyParams InnerParams = Params;
        // Elements live in the array's own buffer, not in the owning object. For a TArray<float>
        // at offset 24, the array property keeps 24 and the inner one gets 0.
        InnerParams.Offset = 0;
        // Only these three flags pass down to the element; the others stay on the array property
        // alone, as do the specifiers and metadata.
        InnerParams.Flags = Params.Flags & (CPF_TObjectPtr | CPF_UObjectWrapper | CPF_InstancedReference);
        InnerParams.Specifiers = "";
        InnerParams.MetaData = nullptr;
        // Recurses one level at most, since an array element type was rejected above.
        FProperty* Inner = MakeProperty<ElementType>(InnerParams);
        return new FArrayProperty(Params, Inner, MakeArrayOps<T>());
    }
    else if constexpr (TIsReflectedStruct<T>)
    {
        // The getter is stored and called later by GetStruct, so the struct's own unit need not be
        // built at this point.
        return new FStructProperty(Params, int32(sizeof(T)), &GetStaticStruct<T>);
    }
    else
    {
        // The condition depends on T, so it fails only when a type really lands in this branch.
        static_assert(sizeof(T) == 0,
                      "this property type cannot be reflected: use a number, bool, FString, FName, "
                      "an enum, a USTRUCT or engine maths type, an object/class/soft/weak "
                      "reference, or a TArray of one of these");
        return nullptr;
    }
}
} // namespace UlvoReflection

// T cannot be deduced from the arguments, so callers must name it, as the macro below does with
// decltype.
template <typename T>
FProperty* FStructBuilder::AddProperty(const FPropertyParams& Params)
{
    FProperty* Property = UlvoReflection::MakeProperty<T>(Params);
    Struct->AddProperty(Property);
    return Property;
}

// Hand registration of an intrinsic class's property, inside StaticRegisterIntrinsicProperties.
// ULVO_INTRINSIC_OBJECT_PROPERTY names the referenced class for object references.
#define ULVO_INTRINSIC_OBJECT_PROPERTY(Builder, Member, ReferencedClassName, PropertyFlags)                  \
    do                                                                                                       \
    {                                                                                                        \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")(Builder)     \
            .AddProperty<decltype(ThisClass::Member)>(                                                       \
                FPropertyParams{#Member, int32(offsetof(ThisClass, Member)), EPropertyFlags(PropertyFlags),  \
                                "", "", ReferencedClassName, nullptr});                                      \
        _Pragma("GCC diagnostic pop")                                                                        \
    } while (0)
// For members that refer to no class. Like the macro above, it takes the name, type and offset
// from the member itself, so ThisClass must be in scope and Member accessible there.
#define ULVO_INTRINSIC_PROPERTY(Builder, Member, PropertyFlags)                                              \
    ULVO_INTRINSIC_OBJECT_PROPERTY(Builder, Member, nullptr, PropertyFlags)
