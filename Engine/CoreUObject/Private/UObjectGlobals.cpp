/*
 * Creates, finds, loads and destroys objects on top of the object registry, which holds the tables
 * of outers, names and serial numbers. Construction settles the class, outer and a free name, then
 * runs the class constructor with an initializer pushed on the registry's stack. Lookups build
 * queued reflection types first, then walk paths one outer at a time. Destroying a batch gathers
 * everything nested in it, clears strong references held by the survivors, and only then deletes
 * the objects one by one.
 */
#include "UObject/UObjectGlobals.h"

#include "CoreUObjectLog.h"
#include "ObjectRegistry.h"
#include "ReferenceSchema.h"
#include "ReflectionRegistry.h"
#include "StringConv.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"

#include <cctype>

namespace
{
constexpr const TCHAR* TransientPackageName = TEXT("/Engine/Transient");

void ProcessPendingRegistrations()
{
    FReflectionRegistry& Registry = FReflectionRegistry::Get();
    if (Registry.HasPending())
    {
        Registry.ProcessPending();
    }
}

bool MatchesClass(const UObject* Object, const UClass* Class, bool bExactClass)
{
    // A null class means the caller does not care about the type.
    if (!Class)
    {
        return true;
    }
    return bExactClass ? Object->GetClass() == Class : Object->IsA(Class);
}

// "Name_12" -> ("Name", true); a trailing number without leading zeros is the engine's name number.
bool SplitNameNumber(const std::string& Name, std::string& OutBase)
{
    const size_t Underscore = Name.rfind('_');
    // Both sides of the underscore need text, so "_5" and "Crate_" are not split.
    if (Underscore == std::string::npos || Underscore == 0 || Underscore + 1 >= Name.size())
    {
        return false;
    }
    const std::string Digits = Name.substr(Underscore + 1);
    for (char C : Digits)
    {
        if (!std::isdigit(static_cast<unsigned char>(C)))
        {
            return false;
        }
    }
    // "Crate_0" splits but "Crate_05" does not, since turning 05 into a number would lose the
    // zero.
    if (Digits.size() > 1 && Digits[0] == '0')
    {
        return false;
    }
    OutBase = Name.substr(0, Underscore);
    return true;
}

UObject* FindInnerByPath(UObject* Outer, const std::string& Path)
{
    // Walk "A.B:C" down from Outer.
    UObject* Current = Outer;
    size_t Start = 0;
    while (Current && Start <= Path.size())
    {
        const size_t End = Path.find_first_of(".:", Start);
        const std::string Part =
            Path.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
        // Each part is looked up inside the object found for the part before it, with '.' and ':'
        // treated alike. A part that is not found makes Current null and ends the walk, and a null
        // Outer gives null right away.
        Current = FObjectRegistry::Get().FindInner(Current, FName(Part.c_str()));
        if (End == std::string::npos)
        {
            return Current;
        }
        Start = End + 1;
    }
    return nullptr;
}
} // namespace

FObjectInitializer& FObjectInitializer::Get()
{
    FObjectInitializer* Current = FObjectRegistry::Get().GetCurrentInitializer();
    if (!Current)
    {
        UE_LOG(LogUObject, Fatal, TEXT("FObjectInitializer::Get() called outside object construction"));
        std::abort();
    }
    return *Current;
}

bool CheckNewObjectClass(const UClass* Class, const UClass* Base)
{
    if (!Class)
    {
        UE_LOG(LogUObject, Error, TEXT("NewObject: no class given"));
        return false;
    }
    // Base is the type the caller expects back, so an unrelated class is refused before anything
    // is constructed.
    if (!Class->IsChildOf(Base))
    {
        UE_LOG(LogUObject, Error, TEXT("NewObject: class '%s' does not derive from '%s'"), *Class->GetName(),
               Base ? *Base->GetName() : TEXT("None"));
        return false;
    }
    return true;
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
    UClass* Class = Params.Class;
    if (!Class)
    {
        UE_LOG(LogUObject, Error, TEXT("NewObject: no class given"));
        return nullptr;
    }
    // An abstract class still needs its default object, so the flag lets that one through.
    const bool bIsDefaultObject = (Params.SetFlags & RF_ClassDefaultObject) != 0;
    if (Class->HasAnyClassFlags(CLASS_Abstract) && !bIsDefaultObject)
    {
        UE_LOG(LogUObject, Error, TEXT("NewObject: class '%s' is abstract"), *Class->GetName());
        return nullptr;
    }
    if (!Class->ClassConstructor)
    {
        UE_LOG(LogUObject, Error, TEXT("NewObject: class '%s' has no constructor that can be called"),
               *Class->GetName());
        return nullptr;
    }

    UObject* Outer = Params.Outer;
    // Packages may stand without an outer; other objects fall back to the transient package. The
    // exception also keeps GetTransientPackage, which creates its package through here, from
    // calling itself.
    if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
    {
        Outer = GetTransientPackage();
    }
    FName Name = Params.Name;
    // An existing object is not replaced: if the requested name is taken in this outer, the new
    // object gets another one. Callers that need the exact name must look it up first.
    if (Name.IsNone() || FObjectRegistry::Get().IsNameTaken(Outer, Name))
    {
        Name = MakeUniqueObjectName(Outer, Class, Name);
    }

    FObjectInitializer Initializer(nullptr, Class, Outer, Name, Params.SetFlags);
    FObjectRegistry& Registry = FObjectRegistry::Get();
    // The constructor takes no arguments, so FObjectInitializer::Get is how it learns its class,
    // outer and name. Initializers are stacked because a constructor may create further objects,
    // and each must see its own.
    Registry.PushInitializer(Initializer);
    UObject* Object = Class->ClassConstructor();
    Registry.PopInitializer();
    if (!Object)
    {
        return nullptr;
    }
    // Called after the constructor has returned, so the virtual call reaches the most derived
    // class. This object's initializer is already popped by then.
    Object->PostInitProperties();
    return Object;
}

UObject* GetTransientOuter()
{
    return GetTransientPackage();
}

void DestroyObject(UObject* Object)
{
    FObjectRegistry& Registry = FObjectRegistry::Get();
    // BeginDestroying refuses an object whose destruction has already started, so a nested call
    // for the same object does nothing.
    if (!Object || !Registry.IsLive(Object) || !Registry.BeginDestroying(Object))
    {
        return;
    }
    // Runs while the object and its contents still exist.
    Object->BeginDestroy();
    Object->SetFlags(RF_BeginDestroyed);
    // What the object still contains goes first, newest first, each with its own contents.
    while (UObject* Inner = Registry.GetLastInner(Object))
    {
        if (Registry.BeginDestroying(Inner))
        {
            // The claim above only tests whether the inner object is free to go. It is given back
            // because DestroyObject makes its own claim; otherwise that call would return at its
            // first check and this loop would meet the same inner object forever.
            Registry.EndDestroying(Inner);
            DestroyObject(Inner);
        }
        else
        {
            // Already being destroyed further up the stack: it leaves this table now.
            Registry.SetOuterAndName(Inner, nullptr, Inner->GetFName());
        }
    }
    Object->SetFlags(RF_FinishDestroyed);
    delete Object;
}

namespace
{
// The objects that go and, recursively, everything inside them.
FObjectAddressTable CollectDoomed(const TArray<UObject*>& Objects)
{
    FObjectRegistry& Registry = FObjectRegistry::Get();
    FObjectAddressTable Doomed;
    Doomed.Reserve(size_t(Objects.Num()));
    std::vector<UObject*> Pending;
    std::vector<UObject*> Inners;
    for (UObject* Object : Objects)
    {
        // Add returns true only for a new entry, so duplicates, and objects already gathered as
        // part of an earlier one, are not walked again.
        if (Object && Registry.IsLive(Object) && Doomed.Add(Object, 0))
        {
            Pending.push_back(Object);
        }
        // A worklist instead of recursion, so deep nesting does not use up the call stack.
        while (!Pending.empty())
        {
            UObject* Outer = Pending.back();
            Pending.pop_back();
            Registry.GetInners(Outer, Inners);
            for (UObject* Inner : Inners)
            {
                if (Doomed.Add(Inner, 0))
                {
                    Pending.push_back(Inner);
                }
            }
        }
    }
    return Doomed;
}

void ClearReferencesTo(const FObjectAddressTable& Doomed)
{
    const auto IsDoomed = [&Doomed](const UObject* Object) { return Doomed.Contains(Object); };
    FObjectRegistry& Registry = FObjectRegistry::Get();
    const std::vector<int32>& Holders = Registry.GetObjectsWithReferences();
    const std::vector<FObjectRegistry::FItem>& Items = Registry.GetItems();
    for (const int32 Index : Holders)
    {
        const FObjectRegistry::FItem& Item = Items[Index];
        // Doomed holders are skipped, as they are about to be deleted themselves. This relies on
        // the set holding nested objects too, not just those the caller named.
        if (!IsDoomed(Item.Object))
        {
            // The schema comes from the class stored in the registry item, and the object's
            // address serves as the base for its offsets.
            FReferenceSchema::Get(Item.Class).ClearReferences(Item.Object, IsDoomed);
        }
    }
}
} // namespace

void DestroyObjects(const TArray<UObject*>& Objects)
{
    const FObjectAddressTable Doomed = CollectDoomed(Objects);
    // Empty when the caller passed only null or dead objects.
    if (Doomed.IsEmpty())
    {
        return;
    }
    // Each object is remembered by slot and serial number: one freed with an earlier one of the batch
    // is not freed again, even if a destructor made a new object at its address.
    FObjectRegistry& Registry = FObjectRegistry::Get();
    std::vector<std::pair<int32, uint64>> Slots;
    Slots.reserve(size_t(Objects.Num()));
    for (UObject* Object : Objects)
    {
        // Slots are looked up before anything is deleted, while each live object can still be
        // found by its address.
        const int32 Index = Object ? Registry.IndexOf(Object) : INDEX_NONE;
        Slots.emplace_back(Index, Index != INDEX_NONE ? Registry.GetItems()[Index].SerialNumber : 0);
    }
    // References are cleared while every doomed object still exists, so no address can have been
    // handed to a new object yet.
    ClearReferencesTo(Doomed);
    for (const auto& [Index, SerialNumber] : Slots)
    {
        // With a pawn and its own component in the batch, destroying the pawn deletes the
        // component as well. The component's serial number then no longer matches, and its turn is
        // skipped.
        if (UObject* Object = Registry.GetIfSerialMatches(Index, SerialNumber))
        {
            DestroyObject(Object);
        }
    }
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
    FObjectRegistry& Registry = FObjectRegistry::Get();
    if (BaseName.IsNone())
    {
        // An unnamed object is named after its class.
        const std::string Base = Class ? ToStd(Class->GetFName()) : std::string("Object");
        return Registry.MakeUniqueName(Outer, Base, 0);
    }
    if (!Registry.IsNameTaken(Outer, BaseName))
    {
        return BaseName;
    }
    std::string Base = ToStd(BaseName);
    std::string Stripped;
    // Dropping the old number first means a taken "Crate_3" continues from "Crate", instead of
    // gaining a second number behind the first.
    if (SplitNameNumber(Base, Stripped))
    {
        Base = Stripped;
    }
    return Registry.MakeUniqueName(Outer, Base, 1);
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass)
{
    ProcessPendingRegistrations();
    UObject* Found = FObjectRegistry::Get().FindInner(InOuter, InName);
    // The class is checked only after the name is found, so an object of another class under that
    // name gives null.
    return Found && MatchesClass(Found, Class, bExactClass) ? Found : nullptr;
}

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass)
{
    if (!Name || !*Name)
    {
        return nullptr;
    }
    ProcessPendingRegistrations();
    const std::string Path = Name;
    UObject* Found = nullptr;
    if (InOuter)
    {
        Found = FindInnerByPath(InOuter, Path);
    }
    else if (Path[0] == '/')
    {
        // "/Package/Path.Object:Sub": the package name runs to the first '.'.
        const size_t Dot = Path.find('.');
        // "/Game/Town.Town:Door" looks up the package "/Game/Town", then walks "Town:Door" inside
        // it. A package that is not in memory leaves a null start, for which FindInnerByPath
        // returns null.
        UObject* Package = FObjectRegistry::Get().FindInner(nullptr, FName(Path.substr(0, Dot).c_str()));
        Found = Dot == std::string::npos ? Package : FindInnerByPath(Package, Path.substr(Dot + 1));
    }
    else
    {
        // A bare name: the first package that holds an object of that name and class.
        std::vector<UObject*> Packages;
        FObjectRegistry::Get().GetInners(nullptr, Packages);
        for (UObject* Package : Packages)
        {
            UObject* Candidate = FindInnerByPath(Package, Path);
            // The class is tested inside the loop, so a namesake of another class does not end the
            // search before later packages are tried.
            if (Candidate && MatchesClass(Candidate, Class, bExactClass))
            {
                return Candidate;
            }
        }
    }
    return Found && MatchesClass(Found, Class, bExactClass) ? Found : nullptr;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR*, uint32)
{
    if (!Name || !*Name)
    {
        return nullptr;
    }
    if (InOuter)
    {
        // Only a call with an outer searches memory here; after a miss, the name goes to the asset
        // registry without the outer.
        if (UObject* Found = StaticFindObject(Class, InOuter, Name))
        {
            return Found;
        }
    }
    return FAssetRegistry::Get().LoadAsset(FString(Name), Class);
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename,
                        uint32 LoadFlags)
{
    UClass* Class = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags));
    // The load above only ensures that the result is a class; its base has to be checked
    // separately.
    if (Class && BaseClass && !Class->IsChildOf(BaseClass))
    {
        UE_LOG(LogUObject, Warning, TEXT("Class '%s' does not derive from '%s'"), *Class->GetName(),
               *BaseClass->GetName());
        return nullptr;
    }
    return Class;
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
    if (!PackageName || !*PackageName)
    {
        return nullptr;
    }
    FObjectRegistry& Registry = FObjectRegistry::Get();
    const FName Name(PackageName);
    if (UObject* Existing = Registry.FindInner(nullptr, Name))
    {
        // If something other than a package has this name, the cast gives null and no package is
        // made.
        return Cast<UPackage>(Existing);
    }
    // Asking for the package class can build the core classes, which make their own package: look again.
    UClass* PackageClass = UPackage::StaticClass();
    if (UObject* Existing = Registry.FindInner(nullptr, Name))
    {
        return Cast<UPackage>(Existing);
    }
    // No outer is set, and construction leaves it null for packages, which puts them at the top
    // level where FindInner(nullptr, Name) finds them.
    FStaticConstructObjectParameters Params;
    Params.Class = PackageClass;
    Params.Name = Name;
    Params.SetFlags = RF_Public;
    UPackage* Package = static_cast<UPackage*>(StaticConstructObject_Internal(Params));
    if (StartsWithIgnoreCase(PackageName, "/Script/"))
    {
        Package->SetPackageFlags(PKG_CompiledIn | PKG_ContainsScript);
    }
    return Package;
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
    if (!PackageName || !*PackageName)
    {
        return nullptr;
    }
    // A script package whose units are still queued is built on this first request.
    if (!FObjectRegistry::Get().FindInner(InOuter, FName(PackageName)))
    {
        // Queued units are built only after a miss, so finding a package does not mean all its
        // types are built.
        ProcessPendingRegistrations();
    }
    return Cast<UPackage>(FObjectRegistry::Get().FindInner(InOuter, FName(PackageName)));
}

UPackage* GetTransientPackage()
{
    // The pointer is kept for the rest of the program and not checked again, so this package must
    // not be destroyed.
    static UPackage* Transient = nullptr;
    if (!Transient)
    {
        Transient = CreatePackage(TransientPackageName);
        Transient->SetFlags(RF_Transient);
    }
    return Transient;
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses)
{
    TArray<UObject*> All;
    FObjectRegistry::Get().GetAllObjects(All);
    for (UObject* Object : All)
    {
        // The flag is turned round because MatchesClass asks for an exact match. A null class
        // collects every object.
        if (MatchesClass(Object, ClassToLookFor, !bIncludeDerivedClasses))
        {
            Results.Add(Object);
        }
    }
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects)
{
    // The contents are copied before the walk, one level at a time. Results is added to, not
    // emptied, and each object is followed directly by its own contents.
    std::vector<UObject*> Snapshot;
    FObjectRegistry::Get().GetInners(Outer, Snapshot);
    for (UObject* Inner : Snapshot)
    {
        Results.Add(Inner);
        if (bIncludeNestedObjects)
        {
            GetObjectsWithOuter(Inner, Results, true);
        }
    }
}
