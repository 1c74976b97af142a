#pragma once

#include "Token.h"

#include <string>
#include <vector>

// The declared type of a reflected property, read from its tokens.
struct FPropertyType
{
    std::string CppType;            // "TArray<TObjectPtr<AWheelArena>>"
    std::string ReferencedClass;    // "AWheelArena" for object, class, soft and weak references
    bool bObjectPtrWrapper = false; // TObjectPtr (CPF_TObjectPtr)
    bool bUObjectWrapper = false;   // TObjectPtr or TSubclassOf (CPF_UObjectWrapper)

    // Throws FHeaderError for types the reflection cannot hold (maps, sets, nested arrays, pointers to
    // non-objects, ...). Other unsupported types are caught by the compiler in the generated code.
    static FPropertyType FromTokens(const std::vector<FToken>& TypeTokens, int Line);
};
