/*
 * Builds the reflection objects (classes, structs, enums, functions) that describe the C++ types,
 * and answers lookups by name or base class. Static constructors only queue units and intrinsic
 * class functions; ProcessPending later runs the intrinsics, then each unit, whose registrar and
 * builders call back into the Build methods here. Each type has a slot that is filled early, so a
 * type asked for again while it is being built is handed back instead of being made twice. Lookups
 * first build whatever is still queued.
 */
#include "ReflectionRegistry.h"

#include "CoreUObjectLog.h"
#include "ObjectRegistry.h"
#include "StringConv.h"
#include "UObject/Package.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr EObjectFlags ReflectionObjectFlags = RF_Public | RF_Standalone | RF_MarkAsNative;
constexpr const TCHAR* CoreUObjectPackageName = TEXT("/Script/CoreUObject");

// Raised only when a unit has finished, so HasPending stays true while the last one is still
// registering.
size_t GUnitsBuilt = 0;

// A second type with the same name in a package is a mistake in the markup; keep both findable anyway.
FName ClaimFieldName(UPackage* Package, const std::string& Name)
{
    const FName Wanted(Name.c_str());
    if (!FObjectRegistry::Get().IsNameTaken(Package, Wanted))
    {
        return Wanted;
    }
    UE_LOG(LogUObject, Error, TEXT("Two reflected types are named '%s' in package '%s'"), Name.c_str(),
           *Package->GetName());
    // The type registered first keeps the plain name, and the later one gets a unique name made
    // from it.
    return FObjectRegistry::Get().MakeUniqueName(Package, Name, 1);
}
} // namespace

FReflectionRegistry& FReflectionRegistry::Get()
{
    // Never destroyed, like the objects it registers.
    static FReflectionRegistry* Registry = new FReflectionRegistry();
    return *Registry;
}

bool FReflectionRegistry::HasPending() const
{
    return IntrinsicsProcessed < Intrinsics.size() || GUnitsBuilt < Units.size();
}

void FReflectionRegistry::ProcessPending()
{
    // Building a type can lead back here, for example through a lookup that sees pending work. The
    // inner call returns at once, so such a lookup finds only what has been built so far.
    if (bProcessing)
    {
        return;
    }
    bProcessing = true;
    while (IntrinsicsProcessed < Intrinsics.size())
    {
        // The counter moves before the call, so an entry is not run twice. Indexing, unlike
        // iterators, also stays valid if the vector grows during the call.
        Intrinsics[IntrinsicsProcessed++]();
    }
    // Starts from the first unit on every run; units built earlier return from Build straight
    // away.
    for (size_t Index = 0; Index < Units.size(); ++Index)
    {
        Units[Index]->Build();
    }
    bProcessing = false;
}

UClass* FReflectionRegistry::FindClass(const std::string& Name) const
{
    // Keys are lower case, and BuildClass files a class under both its C++ name and its stripped
    // name, so "AHamsterPawn" and "hamsterpawn" both lead to it.
    auto Found = ClassesByName.find(ToLowerAscii(Name));
    if (Found == ClassesByName.end() || Found->second.empty())
    {
        return nullptr;
    }
    // An exact C++ name ("AHamsterPawn") wins over a short name that happens to match.
    for (UClass* Class : Found->second)
    {
        if (EqualsIgnoreCase(ToStd(Class->GetNameCPP()), Name))
        {
            return Class;
        }
    }
    // With only short-name matches left, the class registered first wins.
    return Found->second.front();
}

std::string FReflectionRegistry::StripPrefix(const std::string& CppName)
{
    // The second letter must be upper case too, so "AHamsterPawn" loses its A but "Actor" stays
    // whole.
    const bool bHasPrefix = CppName.size() > 1 &&
                            (CppName[0] == 'A' || CppName[0] == 'U' || CppName[0] == 'F') &&
                            std::isupper(static_cast<unsigned char>(CppName[1]));
    return bHasPrefix ? CppName.substr(1) : CppName;
}

UPackage* FReflectionRegistry::GetScriptPackage(const TCHAR* PackageName)
{
    // CreatePackage hands back an existing package of that name, so asking repeatedly is fine and
    // just sets the same flags again.
    UPackage* Package = CreatePackage(PackageName);
    Package->SetPackageFlags(PKG_CompiledIn | PKG_ContainsScript);
    return Package;
}

template <class T>
T* FReflectionRegistry::ConstructField(UClass* Class, UObject* Outer, FName Name, bool bDeferName)
{
    // The pushed initializer is what FObjectInitializer::Get returns while new T() runs, so it
    // must be in place before the constructor and popped right after it.
    FObjectInitializer Initializer(nullptr, Class, Outer, Name, ReflectionObjectFlags);
    Initializer.bDeferNameRegistration = bDeferName;
    FObjectRegistry::Get().PushInitializer(Initializer);
    T* Field = new T();
    FObjectRegistry::Get().PopInitializer();
    return Field;
}

void FReflectionRegistry::AddMetaData(UField* Field, const char* const* MetaData)
{
    // The list is flat, key then value, and ends at the first null: {"Category", "Pawn", null}
    // sets one pair. A null list sets nothing.
    for (const char* const* Pair = MetaData; Pair && Pair[0] && Pair[1]; Pair += 2)
    {
        Field->SetMetaData(Pair[0], Pair[1]);
    }
}

UClass* FReflectionRegistry::BuildClass(UClass*& Slot, const FClassParams& Params, UPackage* Package,
                                        const char* const* MetaData)
{
    if (Slot)
    {
        return Slot;
    }
    // The class object comes first and goes into the slot at once: building its super class, package
    // and own class may ask for this class again (the core classes all refer to each other).
    const std::string CppName = Params.CppName;
    const std::string Name = StripPrefix(CppName);
    // Class, outer and name registration are left out because for the core classes neither
    // UClass's own class object nor the package may exist yet. SetOuterAndName and SetClass below
    // fill them in.
    UClass* Class = ConstructField<UClass>(nullptr, nullptr, FName(Name.c_str()), /*bDeferName=*/true);
    Slot = Class;
    Class->CppName = Params.CppName;
    Class->PropertiesSize = int32(Params.Size);
    Class->MinAlignment = int32(Params.Alignment);
    Class->ClassConstructor = Params.Constructor;
    Class->ClassFlags = Params.Flags | CLASS_Native;
    if (Params.ConfigName && *Params.ConfigName)
    {
        Class->OwnConfigName = FName(Params.ConfigName);
        Class->ClassFlags |= CLASS_Config;
    }

    if (Params.SuperClassFn)
    {
        // This may build the whole chain of super classes first. The inherited flags are copied
        // once, here, so the super class's flags must be known by now.
        UClass* SuperClass = Params.SuperClassFn();
        Class->SuperStruct = SuperClass;
        if (SuperClass)
        {
            Class->ClassFlags |= SuperClass->GetClassFlags() & CLASS_Inherit;
        }
    }

    // Units pass their package; intrinsic classes pass null and name theirs in the params, with
    // the core package as the fallback.
    if (!Package)
    {
        Package = GetScriptPackage(Params.PackageName ? Params.PackageName : CoreUObjectPackageName);
    }
    FObjectRegistry::Get().SetOuterAndName(Class, Package, ClaimFieldName(Package, Name));
    FObjectRegistry::Get().SetClass(Class, UClass::StaticClass());
    AddMetaData(Class, MetaData);

    AllClasses.push_back(Class);
    ClassesByName[ToLowerAscii(CppName)].push_back(Class);
    // A name without a prefix gives the same key twice, so it is filed only once.
    if (Name != CppName)
    {
        ClassesByName[ToLowerAscii(Name)].push_back(Class);
    }

    // Properties come after the slot, super class, package and name are set, so a property can
    // refer to its own class.
    if (Params.RegisterProperties)
    {
        FClassBuilder Builder(Class);
        Params.RegisterProperties(Builder);
    }
    // Set last, so a class without this flag is still somewhere in the steps above.
    Class->ClassFlags |= CLASS_Constructed;
    return Class;
}

UScriptStruct* FReflectionRegistry::BuildStruct(UScriptStruct*& Slot, const FStructParams& Params,
                                                UPackage* Package)
{
    if (Slot)
    {
        return Slot;
    }
    if (!Package)
    {
        Package = GetScriptPackage(CoreUObjectPackageName);
    }
    const std::string Name = StripPrefix(Params.CppName);
    // Unlike BuildClass, this can name the object at once, because StaticClass and the package are
    // obtained before the object is made.
    UScriptStruct* Struct = ConstructField<UScriptStruct>(UScriptStruct::StaticClass(), Package,
                                                          ClaimFieldName(Package, Name), false);
    // Filled before SuperStructFn runs, so a request for this struct from there returns this
    // object.
    Slot = Struct;
    Struct->CppName = Params.CppName;
    // The struct takes over the new ops object, and size and alignment are read from it, so it has
    // to be set before them.
    Struct->CppStructOps.reset(Params.MakeOps());
    Struct->PropertiesSize = Struct->CppStructOps->GetSize();
    Struct->MinAlignment = Struct->CppStructOps->GetAlignment();
    Struct->SuperStruct = Params.SuperStructFn ? Params.SuperStructFn() : nullptr;
    AddMetaData(Struct, Params.MetaData);
    return Struct;
}

UEnum* FReflectionRegistry::BuildEnum(UEnum*& Slot, const FEnumParams& Params, UPackage* Package)
{
    if (Slot)
    {
        return Slot;
    }
    if (!Package)
    {
        Package = GetScriptPackage(CoreUObjectPackageName);
    }
    const std::string EnumName = Params.CppName;
    UEnum* Enum =
        ConstructField<UEnum>(UEnum::StaticClass(), Package, ClaimFieldName(Package, EnumName), false);
    Slot = Enum;
    Enum->CppName = Params.CppName;
    Enum->CppForm = Params.CppForm;
    AddMetaData(Enum, Params.MetaData);

    // Scoped forms store "EColor::Red", a regular enum just "Red", matching how C++ code writes
    // them.
    const bool bQualified = Params.CppForm != UEnum::ECppForm::Regular;
    const auto EntryName = [&](const std::string& Short)
    { return bQualified ? EnumName + "::" + Short : Short; };
    // Starting at -1 gives an enum without entries a _MAX of 0; values 0, 1 and 4 give 5.
    int64 MaxValue = -1;
    for (int32 Index = 0; Index < Params.Num; ++Index)
    {
        Enum->Names.Add({FName(EntryName(Params.Names[Index]).c_str()), Params.Values[Index]});
        const char* Display = Params.DisplayNames ? Params.DisplayNames[Index] : nullptr;
        // Names and DisplayNames grow together, so one index fits both; an entry without a display
        // name still takes its place.
        Enum->DisplayNames.Add(FString(Display ? Display : ""));
        MaxValue = std::max(MaxValue, Params.Values[Index]);
    }
    // The engine's hidden last entry, one past the largest value.
    Enum->Names.Add({FName(EntryName(EnumName + "_MAX").c_str()), MaxValue + 1});
    Enum->DisplayNames.Add(FString(""));
    return Enum;
}

UFunction* FReflectionRegistry::BuildFunction(UClass* Owner, const char* Name, EFunctionFlags Flags,
                                              UFunction::FNativeFuncPtr Thunk, const char* const* MetaData)
{
    // The owning class is the function's outer, so the same function name can be used in different
    // classes.
    UFunction* Function = ConstructField<UFunction>(UFunction::StaticClass(), Owner, FName(Name), false);
    Function->CppName = Name;
    Function->FunctionFlags = Flags | FUNC_Native;
    Function->NativeFunc = Thunk;
    AddMetaData(Function, MetaData);
    Owner->Functions.Add(Function);
    return Function;
}

FRegistrationUnit::FRegistrationUnit(const char* InPackageName, const char* InUnitName,
                                     void (*InRegister)(FRegistrar&))
    : PackageName(InPackageName), UnitName(InUnitName), Register(InRegister)
{
    // Only the address is kept, so a unit has to live as long as the registry; a static object
    // does.
    FReflectionRegistry::Get().QueueUnit(this);
}

void FRegistrationUnit::Build()
{
    // bBuilt makes repeated runs cheap, and bBuilding stops a unit whose Register call leads back
    // to itself.
    if (bBuilt || bBuilding)
    {
        return;
    }
    bBuilding = true;
    FRegistrar Registrar(FReflectionRegistry::GetScriptPackage(PackageName));
    Register(Registrar);
    bBuilding = false;
    bBuilt = true;
    ++GUnitsBuilt;
}

FIntrinsicClassRegistrant::FIntrinsicClassRegistrant(UClass* (*StaticClassFn)())
{
    FReflectionRegistry::Get().QueueIntrinsic(StaticClassFn);
}

void RegisterIntrinsicClassParams(UClass*& Slot, const FClassParams& Params)
{
    FReflectionRegistry::Get().BuildClass(Slot, Params, nullptr, nullptr);
}

UEnum* FRegistrar::AddEnum(UEnum*& Slot, const FEnumParams& Params)
{
    return FReflectionRegistry::Get().BuildEnum(Slot, Params, Package);
}

FStructBuilder FRegistrar::AddStruct(UScriptStruct*& Slot, const FStructParams& Params)
{
    return FStructBuilder(FReflectionRegistry::Get().BuildStruct(Slot, Params, Package));
}

FClassBuilder FRegistrar::AddClass(UClass*& Slot, const FClassParams& Params, const char* const* MetaData)
{
    return FClassBuilder(FReflectionRegistry::Get().BuildClass(Slot, Params, Package, MetaData));
}

UFunction* FClassBuilder::AddNativeFunction(const char* Name, EFunctionFlags Flags,
                                            UFunction::FNativeFuncPtr Thunk, const char* const* MetaData)
{
    return FReflectionRegistry::Get().BuildFunction(GetClass(), Name, Flags, Thunk, MetaData);
}

void ProcessNewlyLoadedUObjects()
{
    FReflectionRegistry::Get().ProcessPending();
}

TArray<FString> GetRegisteredUnitNames(const TCHAR* PackageName)
{
    TArray<FString> Names;
    // Lists units in the order they were queued, whether or not they have been built.
    for (const FRegistrationUnit* Unit : FReflectionRegistry::Get().GetUnits())
    {
        if (EqualsIgnoreCase(Unit->GetPackageName(), PackageName ? PackageName : ""))
        {
            Names.Add(FString(Unit->GetUnitName()));
        }
    }
    return Names;
}

TArray<FString> GetRegisteredUnitNames(const UPackage* Package)
{
    return Package ? GetRegisteredUnitNames(*Package->GetName()) : TArray<FString>();
}

UClass* FindClassByName(FName ClassName)
{
    FReflectionRegistry& Registry = FReflectionRegistry::Get();
    if (Registry.HasPending())
    {
        // Units queued since the last run are built first, or their classes would not be found.
        Registry.ProcessPending();
    }
    return Registry.FindClass(ToStd(ClassName));
}

void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
    FReflectionRegistry& Registry = FReflectionRegistry::Get();
    if (Registry.HasPending())
    {
        Registry.ProcessPending();
    }
    for (UClass* Class : Registry.GetAllClasses())
    {
        // IsChildOf also accepts the class itself, so the recursive search leaves it out by hand.
        // The direct search compares super classes only.
        const bool bDerived = bRecursive ? (Class != ClassToLookFor && Class->IsChildOf(ClassToLookFor))
                                         : Class->GetSuperClass() == ClassToLookFor;
        if (bDerived)
        {
            Results.Add(Class);
        }
    }
}
