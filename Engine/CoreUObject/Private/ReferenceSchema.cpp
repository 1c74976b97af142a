/*
 * Works out once per reflected type where its values hold strong object pointers, so references
 * can be cleared without walking the properties again. Get hangs a schema on the type and Build
 * fills it. Build reaches member structs through StructSchemaOf, which calls Get again, so schemas
 * point at each other instead of being copied.
 */
#include "ReferenceSchema.h"

const FReferenceSchema& FReferenceSchema::Get(const UStruct* Struct)
{
    if (!Struct->ReferenceSchema)
    {
        // Stored before it is filled: a struct that holds an array of itself finds it while building.
        FReferenceSchema* Schema = new FReferenceSchema();
        Struct->ReferenceSchema = Schema;
        Schema->Build(Struct);
    }
    return *Struct->ReferenceSchema;
}

bool FReferenceSchema::IsStrongObjectReference(const FProperty* Property)
{
    // The second cast takes class properties out again, as classes are not tracked.
    return CastField<FObjectProperty>(Property) && !CastField<FClassProperty>(Property);
}

const FReferenceSchema* FReferenceSchema::StructSchemaOf(const FProperty* Property)
{
    const FStructProperty* StructProperty = CastField<FStructProperty>(Property);
    const UScriptStruct* Struct = StructProperty ? StructProperty->GetStruct() : nullptr;
    if (!Struct)
    {
        return nullptr;
    }
    const FReferenceSchema& Schema = Get(Struct);
    // A schema still being built may look empty only because its entries are yet to come, so it is
    // kept. A node struct holding an array of nodes gets an entry pointing at its own schema.
    return Schema.bBuilding || !Schema.IsEmpty() ? &Schema : nullptr;
}

void FReferenceSchema::Build(const UStruct* Struct)
{
    bBuilding = true;
    for (TFieldIterator<FProperty> It(Struct); It; ++It)
    {
        const FProperty* Property = *It;
        FEntry Entry;
        Entry.Offset = Property->GetOffset();
        if (IsStrongObjectReference(Property))
        {
            Entry.Kind = EKind::Object;
        }
        else if (const FReferenceSchema* Nested = StructSchemaOf(Property))
        {
            Entry.Kind = EKind::Struct;
            Entry.Struct = Nested;
        }
        else if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
        {
            Entry.Array = Array;
            if (IsStrongObjectReference(Array->GetInner()))
            {
                Entry.Kind = EKind::ObjectArray;
            }
            else if (const FReferenceSchema* Element = StructSchemaOf(Array->GetInner()))
            {
                Entry.Kind = EKind::StructArray;
                Entry.Struct = Element;
                // ClearReferences steps through the raw array data by this size.
                Entry.Stride = Array->GetArrayOps().Size;
            }
            else
            {
                continue;
            }
        }
        else
        {
            continue;
        }
        Entries.push_back(Entry);
    }
    bBuilding = false;
}
