/*
 * Turns asset paths into objects, loading them on demand through callbacks registered by path
 * prefix. LoadAsset normalises the path, then tries the cache, the objects that already exist, and
 * last the loader with the longest matching prefix. Loaded and Missed share one lower-case key, so
 * lookups ignore ASCII case. The cache holds weak pointers and does not keep assets alive.
 */
#include "UObject/AssetRegistry.h"

#include "CoreUObjectLog.h"
#include "StringConv.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct FAssetRegistry::FImpl
{
    struct FPrefixLoader
    {
        std::string Prefix;
        FLoader Loader;
    };
    std::vector<FPrefixLoader> Loaders;
    // Keyed by the case-folded full path.
    std::unordered_map<std::string, FWeakObjectPtr> Loaded;
    std::unordered_set<std::string> Missed;

    // The longest prefix wins: with "/Game" and "/Game/Sounds" registered, "/Game/Sounds/Hit.Hit"
    // goes to the second. The result points into Loaders, so it is good only until a loader is
    // added or removed.
    const FPrefixLoader* FindLoader(const std::string& Path) const
    {
        const FPrefixLoader* Best = nullptr;
        for (const FPrefixLoader& Entry : Loaders)
        {
            if (StartsWithIgnoreCase(Path, Entry.Prefix) &&
                (!Best || Entry.Prefix.size() > Best->Prefix.size()))
            {
                Best = &Entry;
            }
        }
        return Best;
    }
};

FAssetRegistry& FAssetRegistry::Get()
{
    // Never deleted, so the registry can still be used while other statics are destroyed at exit.
    static FAssetRegistry* Registry = new FAssetRegistry();
    return *Registry;
}

FAssetRegistry::FAssetRegistry() : Impl(new FImpl()) {}

FAssetRegistry::~FAssetRegistry()
{
    delete Impl;
}

void FAssetRegistry::RegisterLoader(const FString& Prefix, FLoader Loader)
{
    // Drops an entry with the same prefix first, so a new loader replaces the old one.
    UnregisterLoader(Prefix);
    Impl->Loaders.push_back({ToStd(Prefix), std::move(Loader)});
    // A path missed before may now have a provider.
    Impl->Missed.clear();
}

void FAssetRegistry::UnregisterLoader(const FString& Prefix)
{
    const std::string Key = ToStd(Prefix);
    std::erase_if(Impl->Loaders,
                  [&Key](const FImpl::FPrefixLoader& Entry) { return EqualsIgnoreCase(Entry.Prefix, Key); });
}

FString FAssetRegistry::NormalizePath(const FString& InPath)
{
    std::string Path = ToStd(InPath);
    // Class'/Path/Asset.Asset'
    const size_t Quote = Path.find('\'');
    // The size test makes sure the closing quote is not the opening one. For
    // "SoundWave'/Game/Hit.Hit'" Quote is 9 and the size 24, so 13 characters are kept.
    if (Quote != std::string::npos && Path.size() >= Quote + 2 && Path.back() == '\'')
    {
        Path = Path.substr(Quote + 1, Path.size() - Quote - 2);
    }
    while (!Path.empty() && (Path.back() == ' ' || Path.back() == '\t'))
    {
        Path.pop_back();
    }
    // Paths that already name an object, or do not start at the root, stay as they are.
    if (Path.empty() || Path.find('.') != std::string::npos || Path[0] != '/')
    {
        return ToFString(Path);
    }
    // "/Game/Sounds/Hit" names the asset "Hit" in the package of the same name.
    const size_t Slash = Path.rfind('/');
    return ToFString(Path + "." + Path.substr(Slash + 1));
}

UObject* FAssetRegistry::FindLoadedAsset(const FString& Path) const
{
    auto Found = Impl->Loaded.find(ToLowerAscii(ToStd(NormalizePath(Path))));
    return Found != Impl->Loaded.end() ? Found->second.Get() : nullptr;
}

UObject* FAssetRegistry::LoadAsset(const FString& InPath, UClass* Class)
{
    const std::string Path = ToStd(NormalizePath(InPath));
    if (Path.empty())
    {
        return nullptr;
    }
    const std::string Key = ToLowerAscii(Path);
    const auto Accept = [Class](UObject* Object) { return Object && (!Class || Object->IsA(Class)); };

    UObject* Object = FindLoadedAsset(ToFString(Path));
    if (!Object)
    {
        // Objects that exist already (classes, packages, assets made elsewhere) are found by path.
        Object = StaticFindObject(nullptr, nullptr, Path.c_str());
    }
    // A path that failed before skips the loader until RegisterLoader or ClearCache empties
    // Missed.
    if (!Object && !Impl->Missed.count(Key))
    {
        if (const FImpl::FPrefixLoader* Entry = Impl->FindLoader(Path))
        {
            Object = Entry->Loader(ToFString(Path), Class);
            if (Object)
            {
                Impl->Loaded[Key] = FWeakObjectPtr(Object);
            }
        }
    }
    if (Accept(Object))
    {
        return Object;
    }
    // insert reports true only for a new key, so repeated requests for a missing path log one
    // warning.
    if (Impl->Missed.insert(Key).second)
    {
        UE_LOG(LogUObject, Warning, TEXT("Failed to find object '%s'"), Path.c_str());
    }
    return nullptr;
}

void FAssetRegistry::ClearCache()
{
    Impl->Loaded.clear();
    Impl->Missed.clear();
}
