#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

// A task run from the command line instead of the game (-run=Name). Subclasses override Main.
class UCommandlet : public UObject
{
    DECLARE_CLASS_INTRINSIC(UCommandlet, UObject, CLASS_Abstract | CLASS_Transient, "/Script/Engine")

public:
    UCommandlet() = default;

    // Runs the task; the value is the process's exit code.
    virtual int32 Main(const FString& Params) { return 0; }

    // Splits a parameter line into plain tokens and switches ("-Foo", "/Foo" give "Foo").
    static void ParseCommandLine(const TCHAR* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches);

    FString HelpDescription;
    FString HelpUsage;
    bool IsServer = true;
    bool IsClient = true;
    bool IsEditor = true;
    bool LogToConsole = false;
    bool ShowErrorCount = true;
};

// Finds the commandlet class "<ShortName>Commandlet" (or "<ShortName>") deriving from UCommandlet, makes an
// instance and runs Main(Params). False when there is no such (non-abstract) class.
bool RunCommandlet(FName ShortName, const FString& Params, int32& OutResult);
