#pragma once

#include "CoreMinimal.h"

class UObject;
class UClass;

// The path of an asset, "/Game/Trip/M_PP_Fractal.M_PP_Fractal". A path given without the ".Name" part
// ("/Game/Trip/M_PP_Fractal") is completed with the package's short name.
class FSoftObjectPath
{
public:
    FSoftObjectPath() = default;
    FSoftObjectPath(const FString& Path);
    FSoftObjectPath(const TCHAR* Path);
    FSoftObjectPath(const UObject* Object);

    // The full path, empty when null.
    FString ToString() const { return Path; }
    const FString& GetAssetPathString() const { return Path; }
    // "/Game/Trip/M_PP_Fractal".
    FString GetLongPackageName() const;
    // "M_PP_Fractal".
    FString GetAssetName() const;

    bool IsNull() const;
    bool IsValid() const { return !IsNull(); }
    void Reset();
    void SetPath(const FString& NewPath);

    // The object if it is loaded already (or exists, as classes do); no load is made.
    UObject* ResolveObject() const;
    // Finds or loads the object (through the asset registry); null when missing.
    UObject* TryLoad() const;

    bool operator==(const FSoftObjectPath& Other) const;

private:
    FString Path;
};

// A soft class reference path; the same as an object path.
using FSoftClassPath = FSoftObjectPath;
