/*
 * Implements what an object knows about its place: its name, its chain of outers, its class and
 * its functions. Construction and destruction report to FObjectRegistry, whose name tables, live
 * set and serial numbers are then consulted by Rename, IsValid, FUObjectArray and FWeakObjectPtr.
 * Paths and containment queries walk the outer pointers upwards, while default subobjects go
 * through StaticConstructObject_Internal with this object as their outer.
 */
#include "UObject/Object.h"

#include "CoreUObjectLog.h"
#include "ObjectRegistry.h"
#include "StringConv.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY(LogUObject);

IMPLEMENT_CLASS_INTRINSIC(UObject)

FUObjectArray GUObjects;

UObject::UObject()
{
    // The registry fills in name, outer, class and flags here, so constructors of derived classes
    // can already read them.
    FObjectRegistry::Get().OnObjectConstructed(this);
}

UObject::UObject(const FObjectInitializer&) : UObject() {}

UObject::~UObject()
{
    FObjectRegistry::Get().OnObjectDestructed(this);
}

FString UObject::GetName() const
{
    return NamePrivate.ToString();
}

namespace
{
void AppendPathName(const UObject* Object, const UObject* StopOuter, std::string& Out)
{
    // Recurses to the outermost object first, so names are appended from the outside in. StopOuter
    // is left out of the path; if it is not in the chain, the path is complete.
    const UObject* Outer = Object->GetOuter();
    if (Outer && Outer != StopOuter)
    {
        AppendPathName(Outer, StopOuter, Out);
        // Subobjects of a top-level object are separated by ':' ("/Game/Map.Map:PersistentLevel").
        const UObject* OuterOuter = Outer->GetOuter();
        // True just for the second level below a package. With package P holding A, A holding B
        // and B holding C, the path is "P.A:B.C".
        const bool bSubobjectDelimiter =
            !Outer->IsA(UPackage::StaticClass()) && OuterOuter && OuterOuter->IsA(UPackage::StaticClass());
        Out += bSubobjectDelimiter ? ':' : '.';
    }
    Out += ToStd(Object->GetFName());
}
} // namespace

FString UObject::GetPathName(const UObject* StopOuter) const
{
    if (this == StopOuter)
    {
        return FString(TEXT("None"));
    }
    std::string Path;
    AppendPathName(this, StopOuter, Path);
    return ToFString(Path);
}

FString UObject::GetFullName() const
{
    const std::string ClassName = ClassPrivate ? ToStd(ClassPrivate->GetFName()) : std::string("None");
    return ToFString(ClassName + " " + ToStd(GetPathName()));
}

UPackage* UObject::GetOutermost() const
{
    const UObject* Top = this;
    while (Top->GetOuter())
    {
        Top = Top->GetOuter();
    }
    // A chain that does not end in a package gives null; a package with no outer gives itself.
    return Top->IsA(UPackage::StaticClass()) ? static_cast<UPackage*>(const_cast<UObject*>(Top)) : nullptr;
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
    // The walk starts at the outer, so an object is not inside itself, and a null SomeOuter gives
    // false.
    for (const UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        if (Outer == SomeOuter)
        {
            return true;
        }
    }
    return false;
}

bool UObject::Rename(const TCHAR* NewName, UObject* NewOuter)
{
    // A null NewOuter keeps the current outer, and a null NewName asks for a fresh unique name
    // there.
    UObject* TargetOuter = NewOuter ? NewOuter : OuterPrivate;
    FObjectRegistry& Registry = FObjectRegistry::Get();
    FName TargetName = NewName ? FName(NewName) : MakeUniqueObjectName(TargetOuter, ClassPrivate);
    // Checked before the move, because the registry's name table would overwrite the other
    // object's entry. Finding this same object is allowed, which permits a change of letter case
    // alone.
    if (UObject* Existing = Registry.FindInner(TargetOuter, TargetName); Existing && Existing != this)
    {
        return false;
    }
    Registry.SetOuterAndName(this, TargetOuter, TargetName);
    return true;
}

UObject* UObject::GetTypedOuter(const UClass* Target) const
{
    for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        if (Outer->IsA(Target))
        {
            return Outer;
        }
    }
    return nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
    return SomeBase && ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

UFunction* UObject::FindFunction(FName InName) const
{
    return ClassPrivate ? ClassPrivate->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
    UFunction* Function = FindFunction(InName);
    if (!Function)
    {
        UE_LOG(LogUObject, Fatal, TEXT("Function '%s' not found in '%s'"), *InName.ToString(),
               *GetFullName());
    }
    return Function;
}

bool UObject::CallFunctionByName(FName FunctionName)
{
    UFunction* Function = FindFunction(FunctionName);
    // Functions with parameters are refused, since the call below passes no parameter block.
    if (!Function || Function->NumParms > 0)
    {
        return false;
    }
    ProcessEvent(Function, nullptr);
    return true;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
    if (Function)
    {
        Function->Invoke(this, Parms);
    }
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType,
                                         UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
    UClass* Class = ClassToCreateByDefault ? ClassToCreateByDefault : ReturnType;
    if (!Class || !Class->CanCreateInstance())
    {
        // An optional subobject that cannot be created is skipped without a log entry; the caller
        // gets null in both cases.
        if (bIsRequired)
        {
            UE_LOG(LogUObject, Error,
                   TEXT("CreateDefaultSubobject '%s' in '%s': class '%s' cannot be created"),
                   *SubobjectName.ToString(), *GetName(), Class ? *Class->GetName() : TEXT("None"));
        }
        return nullptr;
    }
    FName Name = SubobjectName;
    if (FObjectRegistry::Get().IsNameTaken(this, Name))
    {
        UE_LOG(LogUObject, Error, TEXT("Default subobject name '%s' is already used in '%s'"),
               *SubobjectName.ToString(), *GetName());
        // A duplicate name is reported, but the subobject is still made, under a unique name based
        // on the requested one.
        Name = MakeUniqueObjectName(this, Class, SubobjectName);
    }
    FStaticConstructObjectParameters Params;
    Params.Class = Class;
    Params.Outer = this;
    Params.Name = Name;
    Params.SetFlags = GetMaskedFlags(RF_PropagateToSubObjects) | RF_DefaultSubObject;
    if (bIsTransient)
    {
        Params.SetFlags |= RF_Transient;
    }
    return StaticConstructObject_Internal(Params);
}

bool IsValid(const UObject* Test)
{
    // The order matters: IsLive looks the address up without touching the object, and the garbage
    // flag is read from the object itself only after that.
    return Test && GUObjects.IsLive(Test) && !Test->IsGarbage();
}

bool FUObjectArray::IsLive(const UObject* Object) const
{
    return FObjectRegistry::Get().IsLive(Object);
}

uint64 FUObjectArray::GetSerialNumber(const UObject* Object) const
{
    return FObjectRegistry::Get().GetSerialNumber(Object);
}

int32 FUObjectArray::Num() const
{
    return FObjectRegistry::Get().Num();
}

void FUObjectArray::GetAllObjects(TArray<UObject*>& OutObjects) const
{
    FObjectRegistry::Get().GetAllObjects(OutObjects);
}

void FWeakObjectPtr::Reset(const UObject* InObject)
{
    FObjectRegistry& Registry = FObjectRegistry::Get();
    // Only a live object is remembered; anything else reads as null from the start.
    ObjectIndex = InObject ? Registry.IndexOf(InObject) : INDEX_NONE;
    // The serial number tells apart successive occupants of a slot. If slot 5 was remembered with
    // serial 12 and now holds serial 40, Get() returns null.
    SerialNumber = ObjectIndex != INDEX_NONE ? Registry.GetItems()[ObjectIndex].SerialNumber : 0;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfGarbage) const
{
    if (ObjectIndex == INDEX_NONE)
    {
        return nullptr;
    }
    UObject* Object = FObjectRegistry::Get().GetIfSerialMatches(ObjectIndex, SerialNumber);
    return Object && (bEvenIfGarbage || !Object->IsGarbage()) ? Object : nullptr;
}

bool FWeakObjectPtr::IsStale() const
{
    // A pointer that was never set is not stale, and neither is one to a garbage object that still
    // exists.
    return ObjectIndex != INDEX_NONE && !FObjectRegistry::Get().GetIfSerialMatches(ObjectIndex, SerialNumber);
}

void ReportFailedCastChecked(const UObject* Src, const UClass* TargetClass)
{
    UE_LOG(LogUObject, Fatal, TEXT("Cast of %s to %s failed"), *Src->GetFullName(),
           TargetClass ? *TargetClass->GetName() : TEXT("None"));
    std::abort();
}
