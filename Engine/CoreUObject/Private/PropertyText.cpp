/*
 * Converts reflected structs to text such as (X=1,Y=2) and back, and writes them as JSON. The
 * struct functions walk a struct's properties and hand each value to its FProperty, which reads or
 * writes the field's own memory; the token readers and writers below handle quoting, nesting and
 * numbers. Readers take a cursor into null-terminated text and return the position after what they
 * consumed, or null on failure, so calls chain and each result must be tested before use. No state
 * is kept between calls.
 */
#include "PropertyText.h"

#include "StringConv.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace UlvoPropertyText
{
namespace
{
bool IsSpace(char C)
{
    // The cast matters because std::isspace is undefined for negative values, which a signed char
    // holds for non-ASCII bytes.
    return std::isspace(static_cast<unsigned char>(C)) != 0;
}

std::string Trim(const std::string& Text)
{
    size_t Begin = 0;
    size_t End = Text.size();
    while (Begin < End && IsSpace(Text[Begin]))
    {
        ++Begin;
    }
    while (End > Begin && IsSpace(Text[End - 1]))
    {
        --End;
    }
    return Text.substr(Begin, End - Begin);
}

// Templated so that a float is formatted at its own precision: 0.1f gives 0.1, whereas widening it
// to double first would give 0.10000000149011612.
template <typename T>
void AppendShortestNumber(std::string& Out, T Value)
{
    if (!std::isfinite(Value))
    {
        Out += "null"; // JSON has no infinities or NaN
        return;
    }
    char Buffer[64];
    // Without a precision argument, to_chars writes the shortest digits that read back to the same
    // value, and it ignores the locale. That fits easily in the buffer, so the result's error code
    // is not tested.
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    std::string Number(Buffer, Result.ptr);
    // Keep floating-point values recognisable as such: 800 -> 800.0.
    if (Number.find_first_of(".eE") == std::string::npos)
    {
        Number += ".0";
    }
    Out += Number;
}

// Reads "Name=" at Text; returns the position after '=' or null when Text does not start so.
const char* ReadFieldName(const char* Text, std::string& OutName)
{
    const char* Cursor = SkipSpaces(Text);
    const char* Start = Cursor;
    // OutName is written only on success, so text like abc with no '=' after it can still be read
    // as a positional value.
    while (std::isalnum(static_cast<unsigned char>(*Cursor)) || *Cursor == '_')
    {
        ++Cursor;
    }
    if (Cursor == Start)
    {
        return nullptr;
    }
    const char* AfterName = SkipSpaces(Cursor);
    if (*AfterName != '=')
    {
        return nullptr;
    }
    OutName.assign(Start, Cursor);
    return AfterName + 1;
}
} // namespace

const char* SkipSpaces(const char* Text)
{
    while (Text && *Text && IsSpace(*Text))
    {
        ++Text;
    }
    return Text;
}

const char* ReadQuoted(const char* Text, std::string& Out)
{
    Text = SkipSpaces(Text);
    if (*Text != '"')
    {
        return nullptr;
    }
    Out.clear();
    for (const char* Cursor = Text + 1; *Cursor; ++Cursor)
    {
        if (*Cursor == '"')
        {
            return Cursor + 1;
        }
        // Testing the next character keeps a final backslash from moving Cursor onto the
        // terminator, which the loop's own increment would then step past.
        if (*Cursor == '\\' && Cursor[1])
        {
            ++Cursor;
            switch (*Cursor)
            {
            case 'n':
                Out += '\n';
                break;
            case 't':
                Out += '\t';
                break;
            default:
                Out += *Cursor;
                break;
            }
            continue;
        }
        Out += *Cursor;
    }
    return nullptr; // unterminated
}

// Takes raw text up to a delimiter, keeping inner quotes and escapes as they are. When nested, a
// comma or ')' outside any parentheses ends the token and is left for the caller: (A="x,y"),B=1
// yields (A="x,y"). When not nested, commas are part of the value and a stray ')' fails. Out
// changes only on success and may be empty.
const char* ReadBare(const char* Text, bool bNested, std::string& Out)
{
    const char* Cursor = SkipSpaces(Text);
    const char* Start = Cursor;
    int32 Depth = 0;
    for (; *Cursor; ++Cursor)
    {
        const char C = *Cursor;
        if (C == '"')
        {
            std::string Ignored;
            const char* AfterQuote = ReadQuoted(Cursor, Ignored);
            if (!AfterQuote)
            {
                return nullptr;
            }
            // Step back one because the loop increment then lands just after the closing quote.
            // Skipping the whole string keeps its commas and parentheses from counting.
            Cursor = AfterQuote - 1;
        }
        else if (C == '(')
        {
            ++Depth;
        }
        else if (C == ')')
        {
            if (Depth == 0)
            {
                if (bNested)
                {
                    break;
                }
                return nullptr;
            }
            --Depth;
        }
        else if (C == ',' && Depth == 0 && bNested)
        {
            break;
        }
    }
    if (Depth != 0)
    {
        return nullptr;
    }
    Out = Trim(std::string(Start, Cursor));
    return Cursor;
}

const char* ReadValueToken(const char* Text, bool bNested, std::string& Out)
{
    const char* Cursor = SkipSpaces(Text);
    if (*Cursor == '"')
    {
        return ReadQuoted(Cursor, Out);
    }
    return ReadBare(Cursor, bNested, Out);
}

// Escapes exactly the characters that ReadQuoted turns back, so a written value reads back
// unchanged.
void AppendQuoted(std::string& Out, const std::string& Value)
{
    Out += '"';
    for (char C : Value)
    {
        switch (C)
        {
        case '"':
            Out += "\\\"";
            break;
        case '\\':
            Out += "\\\\";
            break;
        case '\n':
            Out += "\\n";
            break;
        case '\t':
            Out += "\\t";
            break;
        default:
            Out += C;
            break;
        }
    }
    Out += '"';
}

// True when a bare token would lose or misread the value: outer spaces get trimmed, a comma or
// parenthesis can end it or upset nesting, and a=b would look like a named field.
bool NeedsQuotes(const std::string& Value)
{
    if (Value.empty())
    {
        return true;
    }
    if (IsSpace(Value.front()) || IsSpace(Value.back()))
    {
        return true;
    }
    return Value.find_first_of(",()\"=") != std::string::npos;
}

void AppendJsonNumber(std::string& Out, double Value)
{
    AppendShortestNumber(Out, Value);
}

void AppendJsonNumber(std::string& Out, float Value)
{
    AppendShortestNumber(Out, Value);
}

void ExportStructText(const UScriptStruct* Struct, std::string& Out, const void* Data)
{
    Out += '(';
    bool bFirst = true;
    Struct->ForEachProperty(
        [&](FProperty* Property)
        {
            if (!bFirst)
            {
                Out += ',';
            }
            bFirst = false;
            Out += ToStd(Property->GetFName());
            Out += '=';
            // Values are exported as nested so that each can be delimited inside the surrounding
            // list.
            Property->ExportTextItem(Out, Property->ContainerPtrToValuePtr<void>(Data), /*bNested=*/true);
        });
    Out += ')';
}

// Accepts named and positional fields, mixed. Fields not mentioned keep their current value in
// Data, and those imported before a failure stay written. Outer parentheses are optional only when
// not nested; with them, text after the closing one is left to the caller.
const char* ImportStructText(const UScriptStruct* Struct, const char* Text, void* Data, bool bNested)
{
    const char* Cursor = SkipSpaces(Text);
    const bool bParenthesised = *Cursor == '(';
    if (!bParenthesised && bNested)
    {
        return nullptr;
    }
    if (bParenthesised)
    {
        ++Cursor;
    }
    const TArray<FProperty*> Properties = Struct->GetProperties();
    int32 Position = 0;
    for (;;)
    {
        Cursor = SkipSpaces(Cursor);
        // Checking here, before a field is read, also accepts an empty list and a trailing comma,
        // as in (1,2,).
        if (*Cursor == ')' || *Cursor == '\0')
        {
            break;
        }
        FProperty* Property = nullptr;
        std::string FieldName;
        if (const char* AfterName = ReadFieldName(Cursor, FieldName))
        {
            // An unknown name leaves Property null and fails the import instead of falling back to
            // position.
            Property = Struct->FindPropertyByName(FName(FieldName.c_str()));
            Cursor = AfterName;
        }
        else if (Position < Properties.Num())
        {
            Property = Properties[Position];
        }
        if (!Property)
        {
            return nullptr;
        }
        // Named fields advance the position too. With fields X, Y, Z, the text (Z=3,5) sets Z to 3
        // and then Y to 5, since Position is 1 by then.
        ++Position;
        // Nested even when the outer text has no parentheses, because the commas here still
        // separate fields.
        Cursor =
            Property->ImportTextItem(Cursor, Property->ContainerPtrToValuePtr<void>(Data), /*bNested=*/true);
        if (!Cursor)
        {
            return nullptr;
        }
        Cursor = SkipSpaces(Cursor);
        if (*Cursor == ',')
        {
            ++Cursor;
            continue;
        }
        if (*Cursor != ')' && *Cursor != '\0')
        {
            return nullptr;
        }
    }
    if (bParenthesised)
    {
        if (*Cursor != ')')
        {
            return nullptr;
        }
        ++Cursor;
    }
    else if (*Cursor == ')')
    {
        return nullptr;
    }
    return Cursor;
}

void ExportStructJson(const UScriptStruct* Struct, std::string& Out, const void* Data)
{
    // The struct itself picks the form: an array holds values by position without names, an object
    // pairs each with its property name.
    const bool bArray = Struct->IsJsonArray();
    Out += bArray ? '[' : '{';
    bool bFirst = true;
    Struct->ForEachProperty(
        [&](FProperty* Property)
        {
            if (!bFirst)
            {
                Out += bArray ? ", " : ", ";
            }
            bFirst = false;
            if (!bArray)
            {
                AppendJsonString(Out, ToStd(Property->GetFName()));
                Out += ": ";
            }
            Property->ExportJsonItem(Out, Property->ContainerPtrToValuePtr<void>(Data));
        });
    Out += bArray ? ']' : '}';
}
} // namespace UlvoPropertyText
