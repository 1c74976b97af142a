#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;

// What an object under construction is: set up by NewObject before the constructor chain runs and
// read by UObject's constructor, so plain default constructors can call CreateDefaultSubobject.
class FObjectInitializer
{
public:
    FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
        : Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags)
    {
    }

    // The initializer of the innermost object being constructed on this thread.
    static FObjectInitializer& Get();

    UObject* GetObj() const { return Obj; }
    UClass* GetClass() const { return Class; }
    UObject* GetOuter() const { return Outer; }
    FName GetName() const { return Name; }
    EObjectFlags GetFlags() const { return Flags; }

    template <class T>
    T* CreateDefaultSubobject(UObject* SubobjectOuter, FName SubobjectName, bool bTransient = false) const;

private:
    friend class FObjectRegistry;
    friend class FReflectionRegistry;
    friend class UObject;

    UObject* Obj = nullptr;
    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
    bool bClaimed = false;
    // Reflection bootstrap: the object joins its outer's name table later.
    bool bDeferNameRegistration = false;
};

struct FStaticConstructObjectParameters
{
    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags SetFlags = RF_NoFlags;
};

// Makes an object of Params.Class (its most-derived registered constructor). Null, with one log line,
// for a missing or abstract class.
UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

// The transient package as a plain object, for default arguments below.
UObject* GetTransientOuter();

// True when Class is a registered class deriving from Base; logs one line otherwise.
bool CheckNewObjectClass(const UClass* Class, const UClass* Base);

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
    if (!CheckNewObjectClass(Class, T::StaticClass()))
    {
        return nullptr;
    }
    FStaticConstructObjectParameters Params;
    Params.Class = const_cast<UClass*>(Class);
    Params.Outer = Outer;
    Params.Name = Name;
    Params.SetFlags = Flags;
    return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer = GetTransientOuter())
{
    return NewObject<T>(Outer, T::StaticClass());
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
    return NewObject<T>(Outer, T::StaticClass(), Name, Flags);
}

template <class T>
T* NewObject(UObject* Outer, const TCHAR* Name, EObjectFlags Flags = RF_NoFlags)
{
    return NewObject<T>(Outer, T::StaticClass(), FName(Name), Flags);
}

// Frees an object: BeginDestroy, then whatever it still contains (deepest first), then the object.
// Safe on null and on pointers that are no longer live. References to it are left as they are: use
// DestroyObjects where other objects may still point at it.
void DestroyObject(UObject* Object);

// Frees the objects in the order given, each as DestroyObject does, after clearing every reflected
// reference to them (or to anything inside them) that the remaining objects hold: object properties,
// arrays of them and references inside reflected structs, arrays of structs included, read null from
// then on. One walk over the live objects per call, touching only objects whose class holds references.
void DestroyObjects(const TArray<UObject*>& Objects);

// A name free within Outer: BaseName itself when free, else BaseName_1, BaseName_2, ...; with NAME_None the
// class name without prefix numbered from _0 ("WheelArena_0", "WheelArena_1").
FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

// Finds an object by name directly inside Outer (null Outer: a package, or a full path name).
UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass = false);
UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass = false);

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
    return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}

template <class T>
T* FindObject(UObject* Outer, FName Name, bool bExactClass = false)
{
    return static_cast<T*>(StaticFindObjectFast(T::StaticClass(), Outer, Name, bExactClass));
}

// Finds or loads an asset by path ("/Engine/BasicShapes/Cube.Cube", "/Engine/BasicShapes/Cube",
// "StaticMesh'/Engine/BasicShapes/Cube.Cube'"); objects that already exist ("/Script/ulvo.HamsterPawn") are
// found too. A miss returns null and logs one warning per path.
UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr,
                          uint32 LoadFlags = 0);
UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name,
                        const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);

template <class T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0)
{
    return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags));
}

template <class T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0)
{
    return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags);
}

// Packages
UPackage* CreatePackage(const TCHAR* PackageName);
UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);
UPackage* GetTransientPackage();

// Builds every queued registration unit (packages, enums, structs, classes) in queue order. Called by the
// launcher at start-up; safe to call again (only new units are built).
void ProcessNewlyLoadedUObjects();

// The registration units queued for a package, in queue order ("HamsterPawn", "WheelArena", ...).
TArray<FString> GetRegisteredUnitNames(const TCHAR* PackageName);
TArray<FString> GetRegisteredUnitNames(const UPackage* Package);

// Finds a class in any package by name, with or without its prefix ("AHamsterPawn" or "HamsterPawn").
UClass* FindClassByName(FName ClassName);
// Every registered class deriving from Base (not Base itself), in registration order.
void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive = true);

// Objects of a class (and its subclasses) that are alive now, in creation order.
void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results,
                       bool bIncludeDerivedClasses = true);
// Objects directly (or, with bIncludeNestedObjects, indirectly) inside Outer, in creation order.
void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true);

// The class default object, typed.
template <class T>
const T* GetDefault();
template <class T>
T* GetMutableDefault();
