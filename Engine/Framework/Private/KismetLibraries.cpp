/*
 * Static library functions for command-line parsing, console commands, interpolation, random
 * numbers, range mapping and input mode. Many simply forward to the core math and parsing code or
 * to the world's services, and do nothing when the object they need is null. The random functions
 * all draw from the one std::rand sequence, so each draw shifts what the others return next.
 */
#include "Blueprint/WidgetBlueprintLibrary.h"
#include "Engine/World.h"
#include "Engine/WorldServices.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetMathLibrary.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <cstdlib>

IMPLEMENT_CLASS_INTRINSIC(UKismetSystemLibrary)
IMPLEMENT_CLASS_INTRINSIC(UKismetMathLibrary)
IMPLEMENT_CLASS_INTRINSIC(UWidgetBlueprintLibrary)

namespace
{
IWorldServices* ServicesOf(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetServices() : nullptr;
}
} // namespace

bool UKismetSystemLibrary::ParseParam(const FString& InString, const FString& InParam)
{
    return FParse::Param(*InString, *InParam);
}

bool UKismetSystemLibrary::ParseParamValue(const FString& InString, const FString& InParam, FString& OutValue)
{
    // InParam is passed on as it is, so it has to include the separator, as in "map=", for
    // OutValue to begin right after it.
    return FParse::Value(*InString, *InParam, OutValue);
}

void UKismetSystemLibrary::ExecuteConsoleCommand(const UObject* WorldContextObject, const FString& Command,
                                                 APlayerController* SpecificPlayer)
{
    if (SpecificPlayer)
    {
        SpecificPlayer->ConsoleCommand(Command, true);
        // A given player handles the command alone; returning here keeps it from also being queued
        // with the world's services.
        return;
    }
    if (IWorldServices* Services = ServicesOf(WorldContextObject))
    {
        Services->QueueConsoleCommand(Command);
    }
}

double UKismetSystemLibrary::GetGameTimeInSeconds(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetTimeSeconds() : 0.0;
}

FString UKismetSystemLibrary::GetCommandLine()
{
    return FString(FCommandLine::Get());
}

void UKismetSystemLibrary::QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
                                    int QuitPreference, bool bIgnorePlatformRestrictions)
{
    if (IWorldServices* Services = ServicesOf(WorldContextObject))
    {
        Services->RequestQuit();
    }
}

// Each step covers a share of the remaining distance, so the motion slows as it nears the target:
// from 0 to 10 with DeltaTime 0.1 and speed 2 it moves 2 in the first step.
float UKismetMathLibrary::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
    return FMath::FInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector UKismetMathLibrary::VInterpTo(FVector Current, FVector Target, float DeltaTime, float InterpSpeed)
{
    return FMath::VInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FRotator UKismetMathLibrary::RInterpTo(FRotator Current, FRotator Target, float DeltaTime, float InterpSpeed)
{
    return FMath::RInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D UKismetMathLibrary::Vector2DInterpTo(FVector2D Current, FVector2D Target, float DeltaTime,
                                               float InterpSpeed)
{
    return FMath::Vector2DInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

// Here the speed is in units per second and the step does not shrink with distance: from 0 to 10
// with DeltaTime 0.1 and speed 2 it moves 0.2 each time.
float UKismetMathLibrary::FInterpTo_Constant(float Current, float Target, float DeltaTime, float InterpSpeed)
{
    return FMath::FInterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
}

int32 UKismetMathLibrary::RandomIntegerInRange(int32 Min, int32 Max)
{
    // One draw of the game's rand, mapped onto the inclusive range.
    const int32 Range = Max - Min;
    // A reversed range returns Min without using up a draw.
    if (Range < 0)
    {
        return Min;
    }
    // The mask keeps 15 bits, so the fraction runs from 0 to 1 with both ends possible, whatever
    // RAND_MAX is on the platform.
    const float Fraction = static_cast<float>(std::rand() & 0x7fff) / 32767.f;
    // The outer Min handles a fraction of exactly 1. For 1 to 6, Range is 5 and the top draw gives
    // 6, which is cut to 5 so the result is 6 and not 7.
    return Min + FMath::Min(FMath::TruncToInt(Fraction * static_cast<float>(Range + 1)), Range);
}

float UKismetMathLibrary::RandomFloatInRange(float Min, float Max)
{
    // A reversed pair also works, since the negative difference just runs down from Min.
    return Min + (Max - Min) * RandomFloat();
}

float UKismetMathLibrary::RandomFloat()
{
    return static_cast<float>(std::rand() & 0x7fff) / 32767.f;
}

bool UKismetMathLibrary::RandomBool()
{
    // Draws 0 to 16383 give 0 and 16384 to 32767 give 1, an even split.
    return RandomIntegerInRange(0, 1) == 1;
}

double UKismetMathLibrary::MapRangeClamped(double Value, double InRangeA, double InRangeB, double OutRangeA,
                                           double OutRangeB)
{
    // Equal input ends would divide by zero below, so the mapping becomes a step: OutRangeA below
    // that point, OutRangeB at or above it.
    if (InRangeA == InRangeB)
    {
        return Value >= InRangeB ? OutRangeB : OutRangeA;
    }
    // Reversed input ranges work because both differences change sign: 2.5 in the range 10 to 0
    // gives 0.75, which maps to 75 for outputs 0 to 100. The clamp keeps outside values at the
    // nearer output end.
    const double Alpha = FMath::Clamp((Value - InRangeA) / (InRangeB - InRangeA), 0.0, 1.0);
    return OutRangeA + Alpha * (OutRangeB - OutRangeA);
}

FLinearColor UKismetMathLibrary::LinearColorLerp(FLinearColor A, FLinearColor B, float Alpha)
{
    // Alpha is not clamped, so values outside 0 to 1 extrapolate beyond A or B.
    return A + (B - A) * Alpha;
}

FLinearColor UKismetMathLibrary::LinearColorLerpUsingHSV(FLinearColor A, FLinearColor B, float Alpha)
{
    // Blends hue, saturation and value, which avoids the dull midpoints that a plain RGB blend
    // gives between strong colours.
    return FLinearColor::LerpUsingHSV(A, B, Alpha);
}

void UWidgetBlueprintLibrary::SetInputMode_GameOnly(APlayerController* PlayerController, bool bFlushInput)
{
    if (PlayerController)
    {
        PlayerController->SetInputMode(FInputModeGameOnly());
    }
}
