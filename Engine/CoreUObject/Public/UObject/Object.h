#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectAllocator.h"
#include "UObject/UObjectGlobals.h"

#include <new>

class UClass;
class UFunction;
class UPackage;
class UWorld;

// The base of every reflected engine and game object. Objects are made with NewObject (or
// CreateDefaultSubobject inside a constructor) and freed with DestroyObject; nothing is garbage-collected.
class UObject
{
    DECLARE_CLASS_INTRINSIC(UObject, UObject, CLASS_Abstract, "/Script/CoreUObject")

public:
    // Reads the object being made from the construction context NewObject set up.
    UObject();
    explicit UObject(const FObjectInitializer& ObjectInitializer);
    virtual ~UObject();

    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    // Objects are allocated by the object allocator (types aligned beyond the default by the system).
    static void* operator new(size_t Size) { return FUObjectAllocator::Allocate(Size); }
    static void operator delete(void* Memory, size_t Size) { FUObjectAllocator::Free(Memory, Size); }
    static void* operator new(size_t Size, std::align_val_t Alignment)
    {
        return ::operator new(Size, Alignment);
    }
    static void operator delete(void* Memory, size_t /*Size*/, std::align_val_t Alignment)
    {
        // The unsized form: sized deallocation is off by default in some compilers.
        ::operator delete(Memory, Alignment);
    }

    // Identity
    FString GetName() const;
    FName GetFName() const { return NamePrivate; }
    UObject* GetOuter() const { return OuterPrivate; }
    UClass* GetClass() const { return ClassPrivate; }
    // The object's slot in the live-object registry; slots of destroyed objects are reused.
    int32 GetUniqueID() const { return InternalIndex; }
    // "/Script/ulvo.HamsterPawn", "/Engine/Transient.Thing_0", "/Game/Map.Map:PersistentLevel.Actor_0".
    FString GetPathName(const UObject* StopOuter = nullptr) const;
    // "HamsterPawn /Engine/Transient.HamsterPawn_0": class name, a space, path name.
    FString GetFullName() const;
    UPackage* GetOutermost() const;
    UPackage* GetPackage() const { return GetOutermost(); }
    bool IsIn(const UObject* SomeOuter) const;
    // Moves the object under another outer and/or name; false when the name is taken there.
    bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr);

    template <class T>
    T* GetTypedOuter() const
    {
        return static_cast<T*>(GetTypedOuter(T::StaticClass()));
    }
    UObject* GetTypedOuter(const UClass* Target) const;

    // The world this object lives in; null for objects outside a world.
    virtual UWorld* GetWorld() const { return nullptr; }

    // Type checks
    bool IsA(const UClass* SomeBase) const;
    template <class T>
    bool IsA() const
    {
        return IsA(T::StaticClass());
    }

    // Flags
    EObjectFlags GetFlags() const { return ObjectFlags; }
    void SetFlags(EObjectFlags NewFlags) { ObjectFlags |= NewFlags; }
    void ClearFlags(EObjectFlags FlagsToClear) { ObjectFlags &= ~FlagsToClear; }
    bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) != 0; }
    bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) == FlagsToCheck; }
    EObjectFlags GetMaskedFlags(EObjectFlags Mask) const { return ObjectFlags & Mask; }
    // The class default object or a subobject of one.
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }
    bool IsDefaultSubobject() const { return HasAnyFlags(RF_DefaultSubObject); }

    // Garbage state: a destroyed actor is marked at once and freed later; IsValid reads false meanwhile.
    void MarkAsGarbage() { bGarbage = true; }
    void ClearGarbage() { bGarbage = false; }
    bool IsGarbage() const { return bGarbage; }
    bool IsPendingKill() const { return bGarbage; }
    void MarkPendingKill() { bGarbage = true; }

    // Lifecycle hooks
    // Called once the whole constructor chain has run.
    virtual void PostInitProperties() {}
    // Called by DestroyObject before the object (and what it still contains) is freed.
    virtual void BeginDestroy() { SetFlags(RF_BeginDestroyed); }

    // Reflected functions
    UFunction* FindFunction(FName InName) const;
    UFunction* FindFunctionChecked(FName InName) const;
    // Calls a reflected function without parameters; true when it was found and called.
    bool CallFunctionByName(FName FunctionName);
    virtual void ProcessEvent(UFunction* Function, void* Parms);

    // Makes a subobject of this object while it is being constructed: named exactly SubobjectName,
    // outer this, RF_DefaultSubObject plus the flags a subobject takes over from its outer.
    template <class TReturnType>
    TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
    {
        UClass* ReturnType = TReturnType::StaticClass();
        return static_cast<TReturnType*>(
            CreateDefaultSubobject(SubobjectName, ReturnType, ReturnType, /*bIsRequired=*/true, bTransient));
    }
    template <class TReturnType, class TClassToConstructByDefault>
    TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
    {
        return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(),
                                                                TClassToConstructByDefault::StaticClass(),
                                                                /*bIsRequired=*/true, bTransient));
    }
    UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault,
                                    bool bIsRequired, bool bIsTransient);

private:
    friend class FObjectRegistry;

    FName NamePrivate;
    UObject* OuterPrivate = nullptr;
    UClass* ClassPrivate = nullptr;
    EObjectFlags ObjectFlags = RF_NoFlags;
    int32 InternalIndex = INDEX_NONE;
    bool bGarbage = false;
};

// False for null, for garbage, and for a pointer to an object that was already destroyed (the pointer
// is checked against the live-object registry before the object is touched).
bool IsValid(const UObject* Test);

// The object system's own core. Included here so that any user of UObject sees classes, packages,
// casts and the pointer wrappers, as engine code expects.
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/ObjectPtr.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/WeakObjectPtrTemplates.h"
