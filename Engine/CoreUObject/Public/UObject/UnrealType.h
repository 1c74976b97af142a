#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

#include <string>

class UStruct;

// What registration knows about one property: its name, where it lives, and how it was marked up.
struct FPropertyParams
{
    const char* Name = nullptr;
    int32 Offset = 0;
    EPropertyFlags Flags = CPF_None;
    // The UPROPERTY(...) text as written, e.g. "EditAnywhere, Category = \"Movement\"".
    const char* Specifiers = "";
    // The declared type as written, e.g. "TArray<TObjectPtr<AWheelArena>>".
    const char* CppType = "";
    // For object, class, soft and weak references: the referenced class ("AWheelArena"), resolved by name on
    // first use (it may only be forward-declared where the property is registered).
    const char* ReferencedClass = nullptr;
    // Metadata pairs, null-terminated: {"Category", "Movement", "ClampMin", "0", nullptr}.
    const char* const* MetaData = nullptr;
};

// One reflected member of a class or struct. Values are reached through the owning object's address
// (the container); *Item functions work on the value itself, for use inside arrays and structs.
class FProperty
{
public:
    FProperty(const FPropertyParams& Params, int32 InElementSize);
    virtual ~FProperty() = default;

    FProperty(const FProperty&) = delete;
    FProperty& operator=(const FProperty&) = delete;

    FName GetFName() const { return Name; }
    FString GetName() const;
    // "float", "TObjectPtr<USoundBase>": the type as declared.
    FString GetCPPType() const;
    // A short engine-style type name: "FloatProperty", "ObjectProperty", "ArrayProperty", ...
    virtual const char* GetTypeName() const = 0;

    EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
    bool HasAnyPropertyFlags(EPropertyFlags FlagsToCheck) const
    {
        return (PropertyFlags & FlagsToCheck) != 0;
    }
    bool HasAllPropertyFlags(EPropertyFlags FlagsToCheck) const
    {
        return (PropertyFlags & FlagsToCheck) == FlagsToCheck;
    }
    // The UPROPERTY(...) specifier text as written in the header.
    const FString& GetMetaSpecifiers() const { return Specifiers; }
    // Key/value metadata (Category, ClampMin, ...); empty when absent.
    const FString& GetMetaData(const TCHAR* Key) const;
    bool HasMetaData(const TCHAR* Key) const;

    int32 GetOffset() const { return Offset; }
    int32 GetOffset_ForInternal() const { return Offset; }
    int32 GetElementSize() const { return ElementSize; }
    int32 GetSize() const { return ElementSize; }
    UStruct* GetOwnerStruct() const { return Owner; }

    template <typename T = void>
    T* ContainerPtrToValuePtr(void* Container) const
    {
        return reinterpret_cast<T*>(static_cast<uint8*>(Container) + Offset);
    }
    template <typename T = void>
    const T* ContainerPtrToValuePtr(const void* Container) const
    {
        return reinterpret_cast<const T*>(static_cast<const uint8*>(Container) + Offset);
    }

    // The value in engine text form: 1.500000, True, Parried, (X=1.000000,Y=2.000000,Z=3.000000), a path
    // name or None for objects, (a,b,c) for arrays.
    FString ExportText(const void* Container) const;
    // Sets the value from text: numbers, True/False, strings, names, enum names, "(X=1,Y=2,Z=3)" or "1,2,3",
    // arrays "(a,b,c)", structs "(Field=..,Field=..)", objects by path (loaded). False leaves the value as
    // is.
    bool ImportText(const TCHAR* Text, void* Container) const;
    // The value as plain JSON: numbers, booleans, strings, [x,y,z], [r,g,b,a], arrays, names or null,
    // objects.
    std::string ExportJson(const void* Container) const;
    // The default: the value the class default object holds.
    FString ExportDefault(UClass* Class) const;
    std::string ExportDefaultJson(UClass* Class) const;

    // Value-level operations.
    virtual void ExportTextItem(std::string& Out, const void* Value, bool bNested) const = 0;
    // Parses a value at Buffer; returns the first character after it, or null when it cannot be read.
    // Nested values stop at ',' or ')'.
    virtual const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const = 0;
    virtual void ExportJsonItem(std::string& Out, const void* Value) const = 0;
    virtual bool Identical(const void* A, const void* B) const = 0;
    virtual void CopyItem(void* Dest, const void* Src) const = 0;
    // Constructs a default value in raw memory / destroys one (used for array elements and struct storage).
    virtual void InitializeItem(void* Dest) const = 0;
    virtual void DestroyItem(void* Dest) const = 0;

private:
    friend class UStruct;

    FName Name;
    FString CppType;
    FString Specifiers;
    TArray<std::pair<FString, FString>> MetaData;
    EPropertyFlags PropertyFlags = CPF_None;
    int32 Offset = 0;
    int32 ElementSize = 0;
    UStruct* Owner = nullptr;
};

// Numbers: int8, uint8, int16, uint16, int32, uint32, int64, uint64, float, double.
class FNumericProperty : public FProperty
{
public:
    using FProperty::FProperty;
    virtual bool IsFloatingPoint() const = 0;
    virtual bool IsInteger() const { return !IsFloatingPoint(); }
    virtual int64 GetSignedIntPropertyValue(const void* Value) const = 0;
    virtual double GetFloatingPointPropertyValue(const void* Value) const = 0;
    virtual void SetIntPropertyValue(void* Value, int64 NewValue) const = 0;
    virtual void SetFloatingPointPropertyValue(void* Value, double NewValue) const = 0;
};

template <typename TCpp>
class TNumericProperty : public FNumericProperty
{
public:
    using TCppType = TCpp;
    TNumericProperty(const FPropertyParams& Params) : FNumericProperty(Params, sizeof(TCpp)) {}

    static TCpp GetPropertyValue(const void* Value) { return *static_cast<const TCpp*>(Value); }
    static void SetPropertyValue(void* Value, TCpp NewValue) { *static_cast<TCpp*>(Value) = NewValue; }
    TCpp GetPropertyValue_InContainer(const void* Container) const
    {
        return *ContainerPtrToValuePtr<TCpp>(Container);
    }
    void SetPropertyValue_InContainer(void* Container, TCpp NewValue) const
    {
        *ContainerPtrToValuePtr<TCpp>(Container) = NewValue;
    }

    const char* GetTypeName() const override;
    bool IsFloatingPoint() const override { return std::is_floating_point_v<TCpp>; }
    int64 GetSignedIntPropertyValue(const void* Value) const override
    {
        return int64(GetPropertyValue(Value));
    }
    double GetFloatingPointPropertyValue(const void* Value) const override
    {
        return double(GetPropertyValue(Value));
    }
    void SetIntPropertyValue(void* Value, int64 NewValue) const override
    {
        SetPropertyValue(Value, TCpp(NewValue));
    }
    void SetFloatingPointPropertyValue(void* Value, double NewValue) const override
    {
        SetPropertyValue(Value, TCpp(NewValue));
    }

    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override
    {
        return GetPropertyValue(A) == GetPropertyValue(B);
    }
    void CopyItem(void* Dest, const void* Src) const override
    {
        SetPropertyValue(Dest, GetPropertyValue(Src));
    }
    void InitializeItem(void* Dest) const override { SetPropertyValue(Dest, TCpp()); }
    void DestroyItem(void*) const override {}
};

using FInt8Property = TNumericProperty<int8>;
using FInt16Property = TNumericProperty<int16>;
using FIntProperty = TNumericProperty<int32>;
using FInt64Property = TNumericProperty<int64>;
using FUInt16Property = TNumericProperty<uint16>;
using FUInt32Property = TNumericProperty<uint32>;
using FUInt64Property = TNumericProperty<uint64>;
using FFloatProperty = TNumericProperty<float>;
using FDoubleProperty = TNumericProperty<double>;

// uint8, optionally standing for an old-style enum (Enum set).
class FByteProperty : public TNumericProperty<uint8>
{
public:
    FByteProperty(const FPropertyParams& Params, UEnum* (*InEnumFn)() = nullptr)
        : TNumericProperty<uint8>(Params), EnumFn(InEnumFn)
    {
    }
    UEnum* GetIntPropertyEnum() const { return EnumFn ? EnumFn() : nullptr; }

    const char* GetTypeName() const override { return "ByteProperty"; }
    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;

private:
    UEnum* (*EnumFn)() = nullptr;
};

class FBoolProperty : public FProperty
{
public:
    FBoolProperty(const FPropertyParams& Params) : FProperty(Params, sizeof(bool)) {}

    static bool GetPropertyValue(const void* Value) { return *static_cast<const bool*>(Value); }
    static void SetPropertyValue(void* Value, bool NewValue) { *static_cast<bool*>(Value) = NewValue; }
    bool GetPropertyValue_InContainer(const void* Container) const
    {
        return *ContainerPtrToValuePtr<bool>(Container);
    }
    void SetPropertyValue_InContainer(void* Container, bool NewValue) const
    {
        *ContainerPtrToValuePtr<bool>(Container) = NewValue;
    }

    const char* GetTypeName() const override { return "BoolProperty"; }
    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override
    {
        return GetPropertyValue(A) == GetPropertyValue(B);
    }
    void CopyItem(void* Dest, const void* Src) const override
    {
        SetPropertyValue(Dest, GetPropertyValue(Src));
    }
    void InitializeItem(void* Dest) const override { SetPropertyValue(Dest, false); }
    void DestroyItem(void*) const override {}
};

class FStrProperty : public FProperty
{
public:
    FStrProperty(const FPropertyParams& Params) : FProperty(Params, sizeof(FString)) {}

    const char* GetTypeName() const override { return "StrProperty"; }
    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override;
    void CopyItem(void* Dest, const void* Src) const override;
    void InitializeItem(void* Dest) const override;
    void DestroyItem(void* Dest) const override;
};

class FNameProperty : public FProperty
{
public:
    FNameProperty(const FPropertyParams& Params) : FProperty(Params, sizeof(FName)) {}

    const char* GetTypeName() const override { return "NameProperty"; }
    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override;
    void CopyItem(void* Dest, const void* Src) const override;
    void InitializeItem(void* Dest) const override;
    void DestroyItem(void* Dest) const override;
};

// A C++ enum (usually `enum class E : uint8`) with its reflected UEnum. Text and JSON use the entry name.
class FEnumProperty : public FProperty
{
public:
    FEnumProperty(const FPropertyParams& Params, int32 InUnderlyingSize, bool bInSigned, UEnum* (*InEnumFn)())
        : FProperty(Params, InUnderlyingSize), bSigned(bInSigned), EnumFn(InEnumFn)
    {
    }
    UEnum* GetEnum() const { return EnumFn ? EnumFn() : nullptr; }
    int64 GetValue(const void* Value) const;
    void SetValue(void* Value, int64 NewValue) const;

    const char* GetTypeName() const override { return "EnumProperty"; }
    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override { return GetValue(A) == GetValue(B); }
    void CopyItem(void* Dest, const void* Src) const override { SetValue(Dest, GetValue(Src)); }
    void InitializeItem(void* Dest) const override { SetValue(Dest, 0); }
    void DestroyItem(void*) const override {}

private:
    bool bSigned = false;
    UEnum* (*EnumFn)() = nullptr;
};

// A struct held by value: a USTRUCT or one of the engine's maths types.
class FStructProperty : public FProperty
{
public:
    FStructProperty(const FPropertyParams& Params, int32 InSize, UScriptStruct* (*InStructFn)())
        : FProperty(Params, InSize), StructFn(InStructFn)
    {
    }
    UScriptStruct* GetStruct() const { return StructFn(); }

    const char* GetTypeName() const override { return "StructProperty"; }
    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override;
    void CopyItem(void* Dest, const void* Src) const override;
    void InitializeItem(void* Dest) const override;
    void DestroyItem(void* Dest) const override;

private:
    UScriptStruct* (*StructFn)() = nullptr;
};

// Base of references to objects. The referenced class is looked up by name on first use.
class FObjectPropertyBase : public FProperty
{
public:
    FObjectPropertyBase(const FPropertyParams& Params, int32 InSize);

    // The class the reference is declared with (UObject when it cannot be found).
    UClass* GetPropertyClass() const;
    virtual UObject* GetObjectPropertyValue(const void* Value) const = 0;
    virtual void SetObjectPropertyValue(void* Value, UObject* NewValue) const = 0;
    UObject* GetObjectPropertyValue_InContainer(const void* Container) const
    {
        return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(Container));
    }
    void SetObjectPropertyValue_InContainer(void* Container, UObject* NewValue) const
    {
        SetObjectPropertyValue(ContainerPtrToValuePtr<void>(Container), NewValue);
    }

    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override;

protected:
    // Finds or loads the object a path names; null (and false) when it is missing or of the wrong class.
    virtual bool ResolveImportedObject(const std::string& Path, UObject*& OutObject) const;

private:
    std::string ReferencedClassName;
    mutable UClass* PropertyClass = nullptr;
};

// A raw `T*` or a `TObjectPtr<T>` (both one pointer).
class FObjectProperty : public FObjectPropertyBase
{
public:
    FObjectProperty(const FPropertyParams& Params) : FObjectPropertyBase(Params, sizeof(UObject*)) {}

    const char* GetTypeName() const override { return "ObjectProperty"; }
    UObject* GetObjectPropertyValue(const void* Value) const override
    {
        return *static_cast<UObject* const*>(Value);
    }
    void SetObjectPropertyValue(void* Value, UObject* NewValue) const override
    {
        *static_cast<UObject**>(Value) = NewValue;
    }
    void CopyItem(void* Dest, const void* Src) const override
    {
        SetObjectPropertyValue(Dest, GetObjectPropertyValue(Src));
    }
    void InitializeItem(void* Dest) const override { SetObjectPropertyValue(Dest, nullptr); }
    void DestroyItem(void*) const override {}
};

// A `TSubclassOf<T>` or `UClass*`: a class reference whose class must derive from the meta class.
class FClassProperty : public FObjectProperty
{
public:
    FClassProperty(const FPropertyParams& Params, const char* InMetaClassName);

    const char* GetTypeName() const override { return "ClassProperty"; }
    UClass* GetMetaClass() const;
    void ExportJsonItem(std::string& Out, const void* Value) const override;

protected:
    bool ResolveImportedObject(const std::string& Path, UObject*& OutObject) const override;

private:
    std::string MetaClassName;
    mutable UClass* MetaClass = nullptr;
};

// A `TWeakObjectPtr<T>`.
class FWeakObjectProperty : public FObjectPropertyBase
{
public:
    FWeakObjectProperty(const FPropertyParams& Params);

    const char* GetTypeName() const override { return "WeakObjectProperty"; }
    UObject* GetObjectPropertyValue(const void* Value) const override;
    void SetObjectPropertyValue(void* Value, UObject* NewValue) const override;
    void CopyItem(void* Dest, const void* Src) const override;
    void InitializeItem(void* Dest) const override;
    void DestroyItem(void* Dest) const override;
};

// A `TSoftObjectPtr<T>`: a path, loaded on request. Text and JSON carry the path.
class FSoftObjectProperty : public FObjectPropertyBase
{
public:
    FSoftObjectProperty(const FPropertyParams& Params);

    const char* GetTypeName() const override { return "SoftObjectProperty"; }
    // The object if it is already loaded (no load happens here).
    UObject* GetObjectPropertyValue(const void* Value) const override;
    void SetObjectPropertyValue(void* Value, UObject* NewValue) const override;
    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override;
    void CopyItem(void* Dest, const void* Src) const override;
    void InitializeItem(void* Dest) const override;
    void DestroyItem(void* Dest) const override;
};

// Type-erased access to one TArray<T> instantiation.
struct FScriptArrayOps
{
    int32 (*Num)(const void* Array) = nullptr;
    void* (*GetData)(void* Array) = nullptr;
    // Resizes to NewNum; new elements are value-initialised.
    void (*Resize)(void* Array, int32 NewNum) = nullptr;
    void (*Construct)(void* Dest) = nullptr;
    void (*Destruct)(void* Dest) = nullptr;
    void (*Copy)(void* Dest, const void* Src) = nullptr;
    int32 Size = 0;
};

// A `TArray<T>` of any supported element type (Inner describes one element).
class FArrayProperty : public FProperty
{
public:
    FArrayProperty(const FPropertyParams& Params, FProperty* InInner, const FScriptArrayOps& InOps);
    ~FArrayProperty() override;

    FProperty* GetInner() const { return Inner; }
    const FScriptArrayOps& GetArrayOps() const { return Ops; }
    int32 Num(const void* ArrayValue) const { return Ops.Num(ArrayValue); }
    void* GetElement(void* ArrayValue, int32 Index) const;
    const void* GetElement(const void* ArrayValue, int32 Index) const;

    const char* GetTypeName() const override { return "ArrayProperty"; }
    void ExportTextItem(std::string& Out, const void* Value, bool bNested) const override;
    const char* ImportTextItem(const char* Buffer, void* Value, bool bNested) const override;
    void ExportJsonItem(std::string& Out, const void* Value) const override;
    bool Identical(const void* A, const void* B) const override;
    void CopyItem(void* Dest, const void* Src) const override { Ops.Copy(Dest, Src); }
    void InitializeItem(void* Dest) const override { Ops.Construct(Dest); }
    void DestroyItem(void* Dest) const override { Ops.Destruct(Dest); }

private:
    FProperty* Inner = nullptr;
    FScriptArrayOps Ops;
};

// The engine's field cast: null when the property is not of that kind.
template <class T>
T* CastField(FProperty* Property)
{
    return dynamic_cast<T*>(Property);
}
template <class T>
const T* CastField(const FProperty* Property)
{
    return dynamic_cast<const T*>(Property);
}

// Iterates the properties of a struct or class, the class's own first and then its super classes', as
// the engine's field iterator does.
template <class T>
class TFieldIterator
{
public:
    explicit TFieldIterator(const UStruct* Struct, bool bIncludeSuper = true)
    {
        for (const UStruct* S = Struct; S; S = bIncludeSuper ? S->GetSuperStruct() : nullptr)
        {
            for (FProperty* Property : S->GetOwnProperties())
            {
                if (T* Typed = CastField<T>(Property))
                {
                    Fields.Add(Typed);
                }
            }
        }
    }
    explicit operator bool() const { return Index < Fields.Num(); }
    TFieldIterator& operator++()
    {
        ++Index;
        return *this;
    }
    T* operator*() const { return Fields[Index]; }
    T* operator->() const { return Fields[Index]; }

private:
    TArray<T*> Fields;
    int32 Index = 0;
};
