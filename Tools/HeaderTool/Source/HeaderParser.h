#pragma once

#include "HeaderModel.h"
#include "Token.h"

#include <string>
#include <vector>

// One item of a markup list: `EditAnywhere`, `Category = "Movement"`, `meta = (ClampMin = "0")`.
struct FSpecifier
{
    std::string Key;
    std::string Value;              // unquoted; empty when the item has no value
    std::vector<FSpecifier> Nested; // for `Key = (...)`
    bool bHasList = false;
    int Line = 0;
};

// Reads the reflection markup of one header (the grammar is in Tools/HeaderTool/README.md).
class FHeaderParser
{
public:
    FHeaderParser(const std::string& InSource, const std::vector<FToken>& InTokens,
                  const std::vector<FIncludeLine>& InIncludes, const std::string& InGeneratedInclude);

    FHeaderModel Parse();

private:
    const FToken& Peek(size_t Ahead = 0) const;
    const FToken& Next();
    const FToken& Expect(const char* Text, const char* What);
    std::string ExpectIdentifier(const char* What);
    bool Match(const char* Text);
    [[noreturn]] void Fail(const FToken& At, const std::string& Message) const;

    // Reads "( ... )" after a markup macro; returns its items and sets OutText to the text as written.
    std::vector<FSpecifier> ReadSpecifierList(std::string* OutText = nullptr);
    std::vector<FSpecifier> ParseSpecifierItems(size_t Begin, size_t End);
    // Skips a balanced (), {} or [] group starting at the current token.
    void SkipGroup();
    // Skips an optional ALL_CAPS_API export macro.
    void SkipApiMacro();

    void ParseEnum(const std::vector<FSpecifier>& Specifiers, int Line);
    void ParseStruct(const std::vector<FSpecifier>& Specifiers, int Line);
    void ParseClass(const std::vector<FSpecifier>& Specifiers, int Line);
    std::string ParseBaseClause(bool bRequired);

    struct FBodyResult
    {
        std::vector<FPropertyDecl> Properties;
        std::vector<FFunctionDecl> Functions;
        int GeneratedBodyLine = 0;
    };
    FBodyResult ParseBody(const std::string& TypeName, bool bIsClass);
    FPropertyDecl ParseProperty(EAccess Access);
    FFunctionDecl ParseFunction(EAccess Access);

    void CheckGeneratedInclude(const FHeaderModel& Model) const;

    const std::string& Source;
    const std::vector<FToken>& Tokens;
    const std::vector<FIncludeLine>& Includes;
    std::string GeneratedInclude;
    size_t Cursor = 0;
    FHeaderModel Model;
};
