/*
 * Holds references to objects as path text and turns them into live objects on demand. A path is
 * resolved by searching memory first, then the asset registry; only TryLoad and LoadSynchronous
 * load anything. FSoftObjectPtr adds a remembered object, refreshed from the path when it is gone.
 */
#include "UObject/SoftObjectPath.h"

#include "StringConv.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

FSoftObjectPath::FSoftObjectPath(const FString& InPath) : Path(FAssetRegistry::NormalizePath(InPath)) {}

FSoftObjectPath::FSoftObjectPath(const TCHAR* InPath) : FSoftObjectPath(FString(InPath ? InPath : TEXT("")))
{
}

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
    if (Object)
    {
        Path = Object->GetPathName();
    }
}

FString FSoftObjectPath::GetLongPackageName() const
{
    const std::string Full = ToStd(Path);
    // "/Game/Crate.Crate" gives "/Game/Crate"; without a dot, find returns npos and the whole path
    // is kept.
    return ToFString(Full.substr(0, Full.find('.')));
}

FString FSoftObjectPath::GetAssetName() const
{
    const std::string Full = ToStd(Path);
    const size_t Dot = Full.find('.');
    // Everything after the first dot, sub-objects included: "/Game/Crate.Crate:Lid" gives
    // "Crate:Lid".
    return ToFString(Dot == std::string::npos ? std::string() : Full.substr(Dot + 1));
}

bool FSoftObjectPath::IsNull() const
{
    return Path.IsEmpty();
}

void FSoftObjectPath::Reset()
{
    Path = FString();
}

void FSoftObjectPath::SetPath(const FString& NewPath)
{
    Path = FAssetRegistry::NormalizePath(NewPath);
}

UObject* FSoftObjectPath::ResolveObject() const
{
    if (IsNull())
    {
        return nullptr;
    }
    if (UObject* Existing = StaticFindObject(nullptr, nullptr, *Path))
    {
        return Existing;
    }
    return FAssetRegistry::Get().FindLoadedAsset(Path);
}

UObject* FSoftObjectPath::TryLoad() const
{
    return IsNull() ? nullptr : StaticLoadObject(nullptr, nullptr, *Path);
}

bool FSoftObjectPath::operator==(const FSoftObjectPath& Other) const
{
    return EqualsIgnoreCase(ToStd(Path), ToStd(Other.Path));
}

FSoftObjectPtr::FSoftObjectPtr(const UObject* Object) : Path(Object), Loaded(Object) {}

UObject* FSoftObjectPtr::Get() const
{
    if (UObject* Object = Loaded.Get())
    {
        return Object;
    }
    UObject* Object = Path.ResolveObject();
    // A failed search stores null, so the next call searches again and can find an object loaded
    // since.
    Loaded.Reset(Object);
    return Object;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
    if (UObject* Object = Get())
    {
        return Object;
    }
    // Reached only when nothing in memory matched.
    UObject* Object = Path.TryLoad();
    Loaded.Reset(Object);
    return Object;
}

void FSoftObjectPtr::Reset()
{
    Path.Reset();
    Loaded.Reset();
}
