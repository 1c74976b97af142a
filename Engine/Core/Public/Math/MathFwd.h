#pragma once

// Forward declarations of the maths types, for headers that only pass them around.
struct FVector;
struct FVector2D;
struct FVector4;
struct FRotator;
struct FQuat;
struct FMatrix;
struct FTransform;
struct FLinearColor;
struct FColor;
struct FIntPoint;
struct FIntVector;
struct FBox;
struct FBox2D;
class FRandomStream;

namespace EAxis
{
enum Type
{
    None,
    X,
    Y,
    Z,
};
}
