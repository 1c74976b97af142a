/*
 * Declares stateless math helpers for moving a value towards a target, drawing random numbers, and
 * mapping or mixing values and colours. The InterpTo calls remember nothing between frames, so the
 * caller stores the result and passes it back as Current with the next DeltaTime.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UKismetMathLibrary : public UObject
{
    DECLARE_CLASS_INTRINSIC(UKismetMathLibrary, UObject, CLASS_None, "/Script/Engine")

public:
    static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);
    static FVector VInterpTo(FVector Current, FVector Target, float DeltaTime, float InterpSpeed);
    static FRotator RInterpTo(FRotator Current, FRotator Target, float DeltaTime, float InterpSpeed);
    static FVector2D Vector2DInterpTo(FVector2D Current, FVector2D Target, float DeltaTime,
                                      float InterpSpeed);
    static float FInterpTo_Constant(float Current, float Target, float DeltaTime, float InterpSpeed);
    // One rand draw: Min + min(trunc(FRand x (Max - Min + 1)), Max - Min).
    static int32 RandomIntegerInRange(int32 Min, int32 Max);
    static float RandomFloatInRange(float Min, float Max);
    static float RandomFloat();
    static bool RandomBool();
    // Alpha is not clamped, so values outside 0 to 1 extrapolate: Lerp(10, 20, 1.5) gives 10 + 1.5
    // x 10 = 25.
    static double Lerp(double A, double B, double Alpha) { return A + Alpha * (B - A); }
    static double MapRangeClamped(double Value, double InRangeA, double InRangeB, double OutRangeA,
                                  double OutRangeB);
    static FLinearColor LinearColorLerp(FLinearColor A, FLinearColor B, float Alpha);
    // Hue (the shorter way round), saturation and value interpolated apart, alpha linearly.
    static FLinearColor LinearColorLerpUsingHSV(FLinearColor A, FLinearColor B, float Alpha);
};
