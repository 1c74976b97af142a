#pragma once

#include "Misc/JsonText.h"

#include "CoreMinimal.h"

#include <string>

class UScriptStruct;

// The small text grammar property values are written in (the engine's "ExportText" form) and JSON output.
namespace UlvoPropertyText
{
const char* SkipSpaces(const char* Text);

// Reads a quoted string ("..." with \" \\ \n \t escapes) at Text; returns the character after it, or null.
const char* ReadQuoted(const char* Text, std::string& Out);
// Reads a bare value: to the end of the text (top level, trimmed) or, nested, up to the first ',' or ')'
// outside parentheses and quotes (trimmed).
const char* ReadBare(const char* Text, bool bNested, std::string& Out);
// Either of the above, by the first character.
const char* ReadValueToken(const char* Text, bool bNested, std::string& Out);

void AppendQuoted(std::string& Out, const std::string& Value);
// True when a nested bare value would be misread (contains separators, quotes or spaces at its ends).
bool NeedsQuotes(const std::string& Value);

void AppendJsonNumber(std::string& Out, double Value);
void AppendJsonNumber(std::string& Out, float Value);

// "(A=1,B=2)" for every property of the struct.
void ExportStructText(const UScriptStruct* Struct, std::string& Out, const void* Data);
// Named ("(A=1,B=2)", any subset) or positional ("(1,2,3)"; top level also "1,2,3") struct text.
const char* ImportStructText(const UScriptStruct* Struct, const char* Text, void* Data, bool bNested);
void ExportStructJson(const UScriptStruct* Struct, std::string& Out, const void* Data);
} // namespace UlvoPropertyText
