#pragma once

#include <string>
#include <utility>
#include <vector>

// What the markup of one header says.

enum class EAccess
{
    Public,
    Protected,
    Private,
};

// key = value pairs from the markup (Category, meta=(...) entries), in the order written.
using FMetaData = std::vector<std::pair<std::string, std::string>>;

struct FPropertyDecl
{
    std::string Name;
    std::string CppType;         // normalised: "TArray<TObjectPtr<AWheelArena>>"
    std::string ReferencedClass; // for object, class, soft and weak references; empty otherwise
    std::string Specifiers;      // the UPROPERTY(...) text as written
    std::vector<std::string> Flags;
    FMetaData MetaData;
    EAccess Access = EAccess::Public;
    int Line = 0;
};

struct FFunctionDecl
{
    std::string Name;
    std::vector<std::string> Flags;
    FMetaData MetaData;
    bool bConst = false;
    int Line = 0;
};

struct FEnumeratorDecl
{
    std::string Name;
    std::string DisplayName;
};

struct FEnumDecl
{
    std::string Name;
    std::string UnderlyingType; // empty: the enum class default (int)
    bool bScoped = true;        // enum class
    std::vector<FEnumeratorDecl> Enumerators;
    FMetaData MetaData;
    int Line = 0;
};

struct FStructDecl
{
    std::string Name;
    std::string SuperName; // a reflected struct, or empty
    std::vector<FPropertyDecl> Properties;
    FMetaData MetaData;
    int Line = 0;
    int GeneratedBodyLine = 0;
};

struct FClassDecl
{
    std::string Name;
    std::string SuperName;
    std::vector<std::string> Flags; // CLASS_... names
    std::string ConfigName;
    std::vector<FPropertyDecl> Properties;
    std::vector<FFunctionDecl> Functions;
    FMetaData MetaData;
    int Line = 0;
    int GeneratedBodyLine = 0;
};

struct FHeaderModel
{
    std::vector<FEnumDecl> Enums;
    std::vector<FStructDecl> Structs;
    std::vector<FClassDecl> Classes;

    bool IsEmpty() const { return Enums.empty() && Structs.empty() && Classes.empty(); }
};
