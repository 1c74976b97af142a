#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <vector>

// Where a value of a reflected type holds strong object references: object properties, arrays of them,
// and reflected structs (and arrays of structs) that hold some, found once from the reflection data.
// Class references are left out (classes outlive every object), and so are weak and soft references,
// which check their object's serial number themselves.
class FReferenceSchema
{
public:
    // The schema of a struct or class, super classes included; built on first use and kept by the type.
    static const FReferenceSchema& Get(const UStruct* Struct);

    bool IsEmpty() const { return Entries.empty(); }

    // Sets to null every reference in Value (a value of the type) whose object ShouldClear picks.
    template <typename TPredicate>
    void ClearReferences(void* Value, const TPredicate& ShouldClear) const
    {
        uint8* Base = static_cast<uint8*>(Value);
        for (const FEntry& Entry : Entries)
        {
            void* Member = Base + Entry.Offset;
            switch (Entry.Kind)
            {
            case EKind::Object:
                ClearIfPicked(static_cast<UObject**>(Member), ShouldClear);
                break;
            case EKind::ObjectArray:
            {
                UObject** Elements = static_cast<UObject**>(Entry.Array->GetArrayOps().GetData(Member));
                const int32 Num = Entry.Array->Num(Member);
                for (int32 Index = 0; Index < Num; ++Index)
                {
                    ClearIfPicked(Elements + Index, ShouldClear);
                }
                break;
            }
            case EKind::Struct:
                Entry.Struct->ClearReferences(Member, ShouldClear);
                break;
            case EKind::StructArray:
            {
                uint8* Elements = static_cast<uint8*>(Entry.Array->GetArrayOps().GetData(Member));
                const int32 Num = Entry.Array->Num(Member);
                for (int32 Index = 0; Index < Num; ++Index)
                {
                    Entry.Struct->ClearReferences(Elements + Index * Entry.Stride, ShouldClear);
                }
                break;
            }
            }
        }
    }

private:
    enum class EKind : uint8
    {
        Object,
        ObjectArray,
        Struct,
        StructArray
    };

    struct FEntry
    {
        int32 Offset = 0;
        EKind Kind = EKind::Object;
        const FArrayProperty* Array = nullptr;
        const FReferenceSchema* Struct = nullptr;
        int32 Stride = 0;
    };

    void Build(const UStruct* Struct);
    // The schema of a struct property's type, or null when it holds no references.
    static const FReferenceSchema* StructSchemaOf(const FProperty* Property);
    static bool IsStrongObjectReference(const FProperty* Property);

    template <typename TPredicate>
    static void ClearIfPicked(UObject** Reference, const TPredicate& ShouldClear)
    {
        if (*Reference && ShouldClear(*Reference))
        {
            *Reference = nullptr;
        }
    }

    std::vector<FEntry> Entries;
    // Set while the entries are being found, so a type that reaches itself through an array ends.
    bool bBuilding = false;
};
