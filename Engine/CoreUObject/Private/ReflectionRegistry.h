#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/ReflectionBuilder.h"

#include <string>
#include <unordered_map>
#include <vector>

// Every registration unit and class the program knows, and the building of reflected types.
class FReflectionRegistry
{
public:
    static FReflectionRegistry& Get();

    // Static initialisation: only queue.
    void QueueUnit(FRegistrationUnit* Unit) { Units.push_back(Unit); }
    void QueueIntrinsic(UClass* (*StaticClassFn)()) { Intrinsics.push_back(StaticClassFn); }

    // Builds every queued intrinsic class and unit not built yet.
    void ProcessPending();
    bool HasPending() const;

    const std::vector<FRegistrationUnit*>& GetUnits() const { return Units; }
    const std::vector<UClass*>& GetAllClasses() const { return AllClasses; }
    UClass* FindClass(const std::string& Name) const;

    // Building (see FClassParams). Package null: the intrinsic class's own PackageName.
    UClass* BuildClass(UClass*& Slot, const FClassParams& Params, UPackage* Package,
                       const char* const* MetaData);
    UScriptStruct* BuildStruct(UScriptStruct*& Slot, const FStructParams& Params, UPackage* Package);
    UEnum* BuildEnum(UEnum*& Slot, const FEnumParams& Params, UPackage* Package);
    UFunction* BuildFunction(UClass* Owner, const char* Name, EFunctionFlags Flags,
                             UFunction::FNativeFuncPtr Thunk, const char* const* MetaData);

    // Maths value types write JSON arrays of their fields.
    static void MarkJsonArray(UScriptStruct* Struct) { Struct->bJsonArray = true; }

    // The package for a script package name, created (compiled-in) on first request.
    static UPackage* GetScriptPackage(const TCHAR* PackageName);

    // "AHamsterPawn" -> "HamsterPawn", "FWheelPlatform" -> "WheelPlatform"; enums keep their name.
    static std::string StripPrefix(const std::string& CppName);

private:
    FReflectionRegistry() = default;

    // Makes a reflection object before (or while) its own class exists; its class is set afterwards.
    template <class T>
    T* ConstructField(UClass* Class, UObject* Outer, FName Name, bool bDeferName);
    void AddMetaData(UField* Field, const char* const* MetaData);

    std::vector<FRegistrationUnit*> Units;
    std::vector<UClass* (*)()> Intrinsics;
    size_t IntrinsicsProcessed = 0;
    std::vector<UClass*> AllClasses;
    std::unordered_map<std::string, std::vector<UClass*>> ClassesByName;
    bool bProcessing = false;
};
