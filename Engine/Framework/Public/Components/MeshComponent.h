/*
 * Adds no state or behaviour of its own between UPrimitiveComponent and UStaticMeshComponent.
 */
#pragma once

#include "Components/PrimitiveComponent.h"

class UMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS_INTRINSIC(UMeshComponent, UPrimitiveComponent, CLASS_None, "/Script/Engine")
};
