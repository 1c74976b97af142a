/*
 * Builds the reflected descriptions of the maths types on first use, one TBaseStructure
 * specialisation per type. Each Get keeps its own static pointer, and the first call creates the
 * struct, marks it and adds its fields; later calls return the same pointer. All but FTransform go
 * through BuildBaseStructure, which also marks the struct for JSON array form. Fields are added in
 * the order written, which should be kept for formats that go by position.
 */
#include "ReflectionRegistry.h"
#include "UObject/Class.h"
#include "UObject/ReflectionBuilder.h"

#include <cstddef>

// The engine's maths value types, reflected by hand in "/Script/CoreUObject". They read and write as
// "(X=..,Y=..,Z=..)" text and as JSON arrays ([x, y, z]).

namespace
{
// Slot is the caller's static, passed by reference so that BuildStruct can fill it in and the next
// call finds it set. AddFields is a plain function pointer, so the lambdas passed here cannot
// capture anything.
template <class T>
UScriptStruct* BuildBaseStructure(UScriptStruct*& Slot, const char* CppName,
                                  void (*AddFields)(FStructBuilder&))
{
    if (!Slot)
    {
        FStructParams Params;
        Params.CppName = CppName;
        // Instantiated for T, this gives the struct its operations on the real C++ type, which
        // UScriptStruct uses to construct, copy and destroy values.
        Params.MakeOps = &MakeCppStructOps<T>;
        FStructBuilder Builder(FReflectionRegistry::Get().BuildStruct(Slot, Params, nullptr));
        // Has to come after BuildStruct, since Slot is still null before it.
        FReflectionRegistry::MarkJsonArray(Slot);
        AddFields(Builder);
    }
    return Slot;
}

// Takes the name, offset and type from the member itself, so they cannot drift apart from the C++
// struct. Renaming a member therefore also renames the reflected field.
#define ULVO_BASE_FIELD(Builder, Type, Member)                                                               \
    (Builder).AddProperty<decltype(Type::Member)>(FPropertyParams{                                           \
        #Member, int32(offsetof(Type, Member)), CPF_Edit | CPF_BlueprintVisible, "", "", nullptr, nullptr})
} // namespace

UScriptStruct* TBaseStructure<FVector>::Get()
{
    // Null means not built yet. Each specialisation has its own static, so the types are built
    // independently and in whatever order they are first asked for.
    static UScriptStruct* Struct = nullptr;
    return BuildBaseStructure<FVector>(Struct, "FVector",
                                       [](FStructBuilder& B)
                                       {
                                           ULVO_BASE_FIELD(B, FVector, X);
                                           ULVO_BASE_FIELD(B, FVector, Y);
                                           ULVO_BASE_FIELD(B, FVector, Z);
                                       });
}

UScriptStruct* TBaseStructure<FVector2D>::Get()
{
    static UScriptStruct* Struct = nullptr;
    return BuildBaseStructure<FVector2D>(Struct, "FVector2D",
                                         [](FStructBuilder& B)
                                         {
                                             ULVO_BASE_FIELD(B, FVector2D, X);
                                             ULVO_BASE_FIELD(B, FVector2D, Y);
                                         });
}

UScriptStruct* TBaseStructure<FRotator>::Get()
{
    static UScriptStruct* Struct = nullptr;
    return BuildBaseStructure<FRotator>(Struct, "FRotator",
                                        [](FStructBuilder& B)
                                        {
                                            // Pitch, Yaw, Roll is the order of the fields, so an
                                            // array form follows it and not X, Y, Z.
                                            ULVO_BASE_FIELD(B, FRotator, Pitch);
                                            ULVO_BASE_FIELD(B, FRotator, Yaw);
                                            ULVO_BASE_FIELD(B, FRotator, Roll);
                                        });
}

UScriptStruct* TBaseStructure<FQuat>::Get()
{
    static UScriptStruct* Struct = nullptr;
    return BuildBaseStructure<FQuat>(Struct, "FQuat",
                                     [](FStructBuilder& B)
                                     {
                                         ULVO_BASE_FIELD(B, FQuat, X);
                                         ULVO_BASE_FIELD(B, FQuat, Y);
                                         ULVO_BASE_FIELD(B, FQuat, Z);
                                         // W comes last, after the vector part.
                                         ULVO_BASE_FIELD(B, FQuat, W);
                                     });
}

UScriptStruct* TBaseStructure<FLinearColor>::Get()
{
    static UScriptStruct* Struct = nullptr;
    return BuildBaseStructure<FLinearColor>(Struct, "FLinearColor",
                                            [](FStructBuilder& B)
                                            {
                                                ULVO_BASE_FIELD(B, FLinearColor, R);
                                                ULVO_BASE_FIELD(B, FLinearColor, G);
                                                // The first B is the builder and the last one the
                                                // blue member; the macro puts them in different
                                                // places, so they do not clash.
                                                ULVO_BASE_FIELD(B, FLinearColor, B);
                                                ULVO_BASE_FIELD(B, FLinearColor, A);
                                            });
}

UScriptStruct* TBaseStructure<FColor>::Get()
{
    static UScriptStruct* Struct = nullptr;
    return BuildBaseStructure<FColor>(Struct, "FColor",
                                      [](FStructBuilder& B)
                                      {
                                          // Offsets come from offsetof, so this R, G, B, A order
                                          // does not depend on how FColor lays out its bytes.
                                          ULVO_BASE_FIELD(B, FColor, R);
                                          ULVO_BASE_FIELD(B, FColor, G);
                                          ULVO_BASE_FIELD(B, FColor, B);
                                          ULVO_BASE_FIELD(B, FColor, A);
                                      });
}

UScriptStruct* TBaseStructure<FTransform>::Get()
{
    static UScriptStruct* Struct = nullptr;
    // The same steps as BuildBaseStructure without MarkJsonArray, so moving this into the helper
    // would change how a transform is marked.
    if (!Struct)
    {
        FStructParams Params;
        Params.CppName = "FTransform";
        Params.MakeOps = &MakeCppStructOps<FTransform>;
        FStructBuilder Builder(FReflectionRegistry::Get().BuildStruct(Struct, Params, nullptr));
        ULVO_BASE_FIELD(Builder, FTransform, Rotation);
        ULVO_BASE_FIELD(Builder, FTransform, Translation);
        ULVO_BASE_FIELD(Builder, FTransform, Scale3D);
    }
    return Struct;
}
