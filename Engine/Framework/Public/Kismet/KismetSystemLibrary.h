/*
 * Declares static helpers for command-line switches, console commands, game time and quitting. The
 * two parsing calls read whatever string they are given, so pass GetCommandLine() to query the
 * process's own switches.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class APlayerController;

class UKismetSystemLibrary : public UObject
{
    DECLARE_CLASS_INTRINSIC(UKismetSystemLibrary, UObject, CLASS_None, "/Script/Engine")

public:
    // True when "-Param" is one of the switches in InString.
    static bool ParseParam(const FString& InString, const FString& InParam);
    // The bool carries the outcome and OutValue the text, so check it before using OutValue.
    static bool ParseParamValue(const FString& InString, const FString& InParam, FString& OutValue);
    static void ExecuteConsoleCommand(const UObject* WorldContextObject, const FString& Command,
                                      APlayerController* SpecificPlayer = nullptr);
    static double GetGameTimeInSeconds(const UObject* WorldContextObject);
    static FString GetCommandLine();
    static void QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
                         int QuitPreference, bool bIgnorePlatformRestrictions);
};
