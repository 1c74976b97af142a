#pragma once

#include "CoreMinimal.h"

class UObject;
class UClass;

// Where assets come from. Loaders are registered by path prefix ("/Engine/BasicShapes/", "/Game/"); a
// look-up asks the loader with the longest matching prefix and caches what it returns by path. A path that
// nothing provides yields null and one warning ("Failed to find object '<path>'"), however often it is asked.
class FAssetRegistry
{
public:
    using FLoader = TFunction<UObject*(const FString& Path, UClass* Class)>;

    static FAssetRegistry& Get();

    void RegisterLoader(const FString& Prefix, FLoader Loader);
    void UnregisterLoader(const FString& Prefix);

    // Path in the full form ("/Game/Sounds/Hit.Hit") or short ("/Game/Sounds/Hit"). Class may be null
    // (any class); an object of another class counts as missing.
    UObject* LoadAsset(const FString& Path, UClass* Class);
    // The cached object for a path, without asking any loader.
    UObject* FindLoadedAsset(const FString& Path) const;

    // "/Game/Sounds/Hit" -> "/Game/Sounds/Hit.Hit"; "Class'/Game/X.X'" -> "/Game/X.X".
    static FString NormalizePath(const FString& Path);

    // Forgets cached objects and misses (a miss warns again afterwards). Loaders stay.
    void ClearCache();

private:
    FAssetRegistry();
    ~FAssetRegistry();
    struct FImpl;
    FImpl* Impl;
};
