#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// The outermost object: "/Script/ulvo" for compiled-in classes, "/Engine/BasicShapes/Cube" for an asset,
// "/Engine/Transient" for objects that belong nowhere in particular.
class UPackage : public UObject
{
    DECLARE_CLASS_INTRINSIC(UPackage, UObject, CLASS_None, "/Script/CoreUObject")

public:
    UPackage() = default;

    EPackageFlags GetPackageFlags() const { return PackageFlags; }
    void SetPackageFlags(EPackageFlags NewFlags) { PackageFlags |= NewFlags; }
    void ClearPackageFlags(EPackageFlags FlagsToClear) { PackageFlags &= ~FlagsToClear; }
    bool HasAnyPackageFlags(EPackageFlags FlagsToCheck) const { return (PackageFlags & FlagsToCheck) != 0; }
    bool HasAllPackageFlags(EPackageFlags FlagsToCheck) const
    {
        return (PackageFlags & FlagsToCheck) == FlagsToCheck;
    }

private:
    EPackageFlags PackageFlags = PKG_None;
};
