/*
 * Walks a header's tokens from front to back and builds the model of its reflected enums, structs
 * and classes, passing over other C++ without interpreting it. Parse is the entry: it finds a
 * markup macro at file scope, reads its specifiers and hands over to the parser for that kind of
 * type; structs and classes share ParseBody for their members. They all advance one shared cursor,
 * so each step has to leave it exactly where the next one starts. The first problem throws
 * FHeaderError, so a caller never receives a partial model.
 */
#include "HeaderParser.h"

#include "Diagnostics.h"
#include "PropertyType.h"
#include "Specifiers.h"

#include <algorithm>
#include <cctype>

namespace
{
// Recognises export macros by shape, since their names differ per module: ULVO_API passes, while a
// bare _API is too short and Ulvo_API fails on its lower-case letters.
bool IsApiMacro(const FToken& Token)
{
    const std::string& Text = Token.Text;
    if (!Token.IsIdentifier() || Text.size() < 5 || Text.compare(Text.size() - 4, 4, "_API") != 0)
    {
        return false;
    }
    return std::all_of(Text.begin(), Text.end(),
                       [](unsigned char C) { return std::isupper(C) || std::isdigit(C) || C == '_'; });
}

// Strips the outer quotes and lets a backslash keep the next character as it is, so \" becomes a
// quote and \n becomes the letter n, not a line break. Tokens other than strings come back
// unchanged.
std::string Unquote(const FToken& Token)
{
    if (Token.Kind != ETokenKind::String)
    {
        return Token.Text;
    }
    std::string Text;
    for (size_t Index = 1; Index + 1 < Token.Text.size(); ++Index)
    {
        if (Token.Text[Index] == '\\' && Index + 2 < Token.Text.size())
        {
            ++Index;
        }
        Text += Token.Text[Index];
    }
    return Text;
}

// Collapses runs of white space (line breaks included) to single spaces.
std::string CollapseSpaces(const std::string& Text)
{
    std::string Out;
    bool bSpace = false;
    for (char C : Text)
    {
        if (std::isspace(static_cast<unsigned char>(C)))
        {
            // A space is only noted here and written before the next visible character, so leading
            // and trailing white space disappears.
            bSpace = !Out.empty();
            continue;
        }
        if (bSpace)
        {
            Out += ' ';
            bSpace = false;
        }
        Out += C;
    }
    return Out;
}

// The list also holds macros the parser does not support, so that they reach an error message
// instead of being skipped as ordinary tokens.
bool IsMarkupMacro(const FToken& Token)
{
    static const char* const Names[] = {"UCLASS",     "USTRUCT",
                                        "UENUM",      "UPROPERTY",
                                        "UFUNCTION",  "GENERATED_BODY",
                                        "UINTERFACE", "GENERATED_UCLASS_BODY",
                                        "UDELEGATE",  "GENERATED_USTRUCT_BODY"};
    return Token.IsIdentifier() && std::any_of(std::begin(Names), std::end(Names),
                                               [&Token](const char* Name) { return Token.Text == Name; });
}
} // namespace

FHeaderParser::FHeaderParser(const std::string& InSource, const std::vector<FToken>& InTokens,
                             const std::vector<FIncludeLine>& InIncludes,
                             const std::string& InGeneratedInclude)
    : Source(InSource), Tokens(InTokens), Includes(InIncludes), GeneratedInclude(InGeneratedInclude)
{
}

const FToken& FHeaderParser::Peek(size_t Ahead) const
{
    // Looking beyond the end yields the last token again, so callers may peek ahead without a
    // bounds check. The list must not be empty, or size() - 1 would wrap around.
    return Tokens[std::min(Cursor + Ahead, Tokens.size() - 1)];
}

const FToken& FHeaderParser::Next()
{
    const FToken& Token = Peek();
    // The cursor never moves past the End token, so a loop that keeps calling Next goes on seeing
    // End and can stop on it.
    if (Token.Kind != ETokenKind::End)
    {
        ++Cursor;
    }
    return Token;
}

// Consumes the token only when it matches, which lets callers try alternatives in a chain of ||
// and ignore the result for optional words.
bool FHeaderParser::Match(const char* Text)
{
    if (Peek().Is(Text))
    {
        ++Cursor;
        return true;
    }
    return false;
}

// Does not return: callers carry on after it as if the condition they tested could no longer hold.
void FHeaderParser::Fail(const FToken& At, const std::string& Message) const
{
    throw FHeaderError(At.Line, Message);
}

const FToken& FHeaderParser::Expect(const char* Text, const char* What)
{
    if (!Peek().Is(Text))
    {
        const std::string Found = Peek().Kind == ETokenKind::End ? "end of file" : "'" + Peek().Text + "'";
        Fail(Peek(), std::string("expected '") + Text + "' " + What + ", found " + Found);
    }
    return Next();
}

std::string FHeaderParser::ExpectIdentifier(const char* What)
{
    if (!Peek().IsIdentifier())
    {
        const std::string Found = Peek().Kind == ETokenKind::End ? "end of file" : "'" + Peek().Text + "'";
        Fail(Peek(), std::string("expected ") + What + ", found " + Found);
    }
    return Next().Text;
}

// Expects the cursor on an opening bracket and leaves it just after the partner. For "(a, (b))"
// the depth goes 1, 2, 1, 0. Only brackets of the opening kind are counted.
void FHeaderParser::SkipGroup()
{
    const FToken& Open = Next();
    const char Close = Open.Text == "(" ? ')' : Open.Text == "{" ? '}' : ']';
    int Depth = 1;
    while (Depth > 0)
    {
        const FToken& Token = Next();
        if (Token.Kind == ETokenKind::End)
        {
            // Reported at the opening bracket, because the end of the file says nothing about
            // where the mistake is.
            Fail(Open, "'" + Open.Text + "' is never closed");
        }
        // Text inside a string or other non-symbol token must not change the depth.
        if (Token.Kind != ETokenKind::Symbol)
        {
            continue;
        }
        if (Token.Text == Open.Text)
        {
            ++Depth;
        }
        else if (Token.Text.size() == 1 && Token.Text[0] == Close)
        {
            --Depth;
        }
    }
}

void FHeaderParser::SkipApiMacro()
{
    if (IsApiMacro(Peek()))
    {
        Next();
    }
}

std::vector<FSpecifier> FHeaderParser::ReadSpecifierList(std::string* OutText)
{
    const FToken& Open = Expect("(", "after the markup macro");
    const size_t Begin = Cursor;
    // Expect has already consumed the '(', so the cursor is wound back one token for SkipGroup,
    // which wants to read the opening bracket itself.
    Cursor = Begin - 1;
    SkipGroup();
    const size_t End = Cursor - 1; // the closing ')'
    // The text is cut from the source between the parentheses, not rebuilt from tokens, so quotes
    // and spacing between words survive.
    if (OutText)
    {
        *OutText = CollapseSpaces(Source.substr(Open.End, Tokens[End].Begin - Open.End));
    }
    // The items are read by token index, so the cursor can already rest after the ')'.
    return ParseSpecifierItems(Begin, End);
}

// Reads the tokens from Begin up to, but not including, End, and calls itself for parenthesised
// lists. For EditAnywhere, meta=(ClampMin="0") it returns two items, the second with a nested
// ClampMin whose value is 0. An empty range gives an empty list.
std::vector<FSpecifier> FHeaderParser::ParseSpecifierItems(size_t Begin, size_t End)
{
    std::vector<FSpecifier> Items;
    size_t Index = Begin;
    while (Index < End)
    {
        const FToken& KeyToken = Tokens[Index];
        if (!KeyToken.IsIdentifier())
        {
            Fail(KeyToken, "expected a specifier name, found '" + KeyToken.Text + "'");
        }
        FSpecifier Item;
        Item.Key = KeyToken.Text;
        Item.Line = KeyToken.Line;
        ++Index;
        if (Index < End && Tokens[Index].Is("="))
        {
            ++Index;
            if (Index >= End)
            {
                Fail(Tokens[Index - 1], "missing value for '" + Item.Key + "'");
            }
            if (Tokens[Index].Is("("))
            {
                // A list: find its end, parse its items.
                size_t Close = Index + 1;
                int Depth = 1;
                // The loop steps once more after the depth reaches 0, so Close ends up one past
                // the matching ')'. That is why the code below uses Close - 1 for the bracket
                // itself.
                for (; Close < End && Depth > 0; ++Close)
                {
                    Depth += Tokens[Close].Is("(") ? 1 : Tokens[Close].Is(")") ? -1 : 0;
                }
                if (Depth != 0)
                {
                    Fail(Tokens[Index], "unbalanced parentheses in the value of '" + Item.Key + "'");
                }
                Item.bHasList = true;
                Item.Nested = ParseSpecifierItems(Index + 1, Close - 1);
                Item.Value = CollapseSpaces(
                    Source.substr(Tokens[Index].End, Tokens[Close - 1].Begin - Tokens[Index].End));
                Index = Close;
            }
            else
            {
                // A value: a string, a number, or a (possibly qualified or dashed) name.
                std::string Value;
                // Tokens up to the next comma are joined without spaces, so a name split into
                // several tokens comes back whole. A comma inside quotes belongs to the string
                // token and does not end the value.
                while (Index < End && !Tokens[Index].Is(","))
                {
                    Value += Unquote(Tokens[Index]);
                    ++Index;
                }
                Item.Value = Value;
            }
        }
        Items.push_back(Item);
        if (Index < End)
        {
            if (!Tokens[Index].Is(","))
            {
                Fail(Tokens[Index], "expected ',' between specifiers, found '" + Tokens[Index].Text + "'");
            }
            // Stepping over the comma may reach End, so a trailing comma is accepted.
            ++Index;
        }
    }
    return Items;
}

FHeaderModel FHeaderParser::Parse()
{
    // Counts the braces of code that is not reflected, such as namespaces and function bodies. The
    // braces of reflected types are consumed by their own parsers and never reach this count.
    int BraceDepth = 0;
    while (Peek().Kind != ETokenKind::End)
    {
        const FToken& Token = Peek();
        if (Token.Is("{"))
        {
            ++BraceDepth;
            Next();
            continue;
        }
        if (Token.Is("}"))
        {
            --BraceDepth;
            Next();
            continue;
        }
        if (!IsMarkupMacro(Token))
        {
            Next();
            continue;
        }
        // A namespace brace counts as well, so a reflected type inside a namespace is refused
        // here.
        if (BraceDepth != 0)
        {
            Fail(Token, Token.Text + " must be used at file scope or directly inside a reflected type");
        }
        const int Line = Token.Line;
        const std::string Macro = Next().Text;
        if (Macro == "UENUM" || Macro == "USTRUCT" || Macro == "UCLASS")
        {
            const std::vector<FSpecifier> Specifiers = ReadSpecifierList();
            if (Macro == "UENUM")
            {
                ParseEnum(Specifiers, Line);
            }
            else if (Macro == "USTRUCT")
            {
                ParseStruct(Specifiers, Line);
            }
            else
            {
                ParseClass(Specifiers, Line);
            }
        }
        else if (Macro == "UINTERFACE" || Macro == "UDELEGATE")
        {
            Fail(Token, Macro + " is not supported by this engine");
        }
        else
        {
            Fail(Token, Macro + " outside a UCLASS or USTRUCT body");
        }
    }
    // Waits until all tokens are read, because the include is required only if some reflected type
    // was found.
    CheckGeneratedInclude(Model);
    return Model;
}

void FHeaderParser::CheckGeneratedInclude(const FHeaderModel& Result) const
{
    if (Result.IsEmpty())
    {
        return;
    }
    const auto Generated =
        std::find_if(Includes.begin(), Includes.end(),
                     [this](const FIncludeLine& Include) { return Include.Path == GeneratedInclude; });
    if (Generated == Includes.end())
    {
        // Points at the first class, else the first struct, else the first enum, which need not be
        // the earliest type in the header.
        const int Line = !Result.Classes.empty()   ? Result.Classes.front().Line
                         : !Result.Structs.empty() ? Result.Structs.front().Line
                                                   : Result.Enums.front().Line;
        throw FHeaderError(Line, "a header with reflected types must include \"" + GeneratedInclude + "\"");
    }
    if (Generated + 1 != Includes.end())
    {
        throw FHeaderError((Generated + 1)->Line,
                           "\"" + GeneratedInclude + "\" must be the last #include of the header");
    }
}

// Starts on the enum keyword, after the specifiers, and adds the result to the model only once the
// closing ';' and all checks have passed.
void FHeaderParser::ParseEnum(const std::vector<FSpecifier>& Specifiers, int Line)
{
    FEnumDecl Enum;
    Enum.Line = Line;
    Specifiers::ApplyToEnum(Specifiers, Enum);
    Expect("enum", "after UENUM(...)");
    Enum.bScoped = Match("class") || Match("struct");
    Enum.Name = ExpectIdentifier("the enum's name");
    if (Match(":"))
    {
        while (!Peek().Is("{") && Peek().Kind != ETokenKind::End)
        {
            // A type of several words is joined with single spaces, as in "unsigned char".
            Enum.UnderlyingType += (Enum.UnderlyingType.empty() ? "" : " ") + Next().Text;
        }
    }
    // Without a scope or a written type there is no fixed underlying type to record; a scoped enum
    // may leave it out, since the language then uses int.
    if (!Enum.bScoped && Enum.UnderlyingType.empty())
    {
        Fail(Peek(), "give the reflected enum '" + Enum.Name + "' a fixed type: enum class " + Enum.Name +
                         " : uint8");
    }
    Expect("{", "opening the enum body");
    while (!Peek().Is("}"))
    {
        FEnumeratorDecl Enumerator;
        Enumerator.Name = ExpectIdentifier("an enumerator name");
        if (Match("="))
        {
            // The value is the compiler's business: the generated code reads it back from the enum.
            int Depth = 0;
            // Commas inside parentheses belong to the value: in A = F(1, 2), B the first comma is
            // met at depth 1 and skipped, and the second at depth 0 ends it.
            while (Peek().Kind != ETokenKind::End &&
                   !(Depth == 0 && (Peek().Is(",") || Peek().Is("}") || Peek().Is("UMETA"))))
            {
                Depth += Peek().Is("(") ? 1 : Peek().Is(")") ? -1 : 0;
                Next();
            }
        }
        if (Match("UMETA"))
        {
            for (const FSpecifier& Item : ReadSpecifierList())
            {
                // Other UMETA keys are read, so their syntax is still checked, but not kept.
                if (Item.Key == "DisplayName")
                {
                    Enumerator.DisplayName = Item.Value;
                }
            }
        }
        Enum.Enumerators.push_back(Enumerator);
        // After a comma the loop looks for '}' again, which allows a trailing comma. Without one
        // the list is over, and anything but '}' fails below.
        if (!Match(","))
        {
            break;
        }
    }
    Expect("}", "closing the enum body");
    Expect(";", "after the enum body");
    if (Enum.Enumerators.empty())
    {
        // The token before the cursor is the ';' just consumed, so the message carries the line
        // where the enum ends.
        Fail(Tokens[Cursor - 1], "the reflected enum '" + Enum.Name + "' has no values");
    }
    Model.Enums.push_back(Enum);
}

std::string FHeaderParser::ParseBaseClause(bool bRequired)
{
    if (!Match(":"))
    {
        if (bRequired)
        {
            Fail(Peek(), "a reflected class must derive from a reflected class (UObject or below)");
        }
        return {};
    }
    // The chain stops at the first word that matches, and the result is dropped because the word
    // is optional.
    Match("public") || Match("protected") || Match("private") || Match("virtual");
    std::string Base = ExpectIdentifier("the base class");
    while (Match("::"))
    {
        Base += "::" + ExpectIdentifier("a name after '::'");
    }
    if (Peek().Is("<"))
    {
        Fail(Peek(), "reflected types cannot derive from a template");
    }
    // Further bases (interfaces, mix-ins) are not reflected; only the first counts.
    while (Match(","))
    {
        // Template arguments need no special care: a comma inside them just starts another round.
        // The '{' is left for the caller to consume.
        while (!Peek().Is(",") && !Peek().Is("{") && Peek().Kind != ETokenKind::End)
        {
            Next();
        }
    }
    return Base;
}

void FHeaderParser::ParseStruct(const std::vector<FSpecifier>& Specifiers, int Line)
{
    FStructDecl Struct;
    Struct.Line = Line;
    Specifiers::ApplyToStruct(Specifiers, Struct);
    if (!Match("struct") && !Match("class"))
    {
        Fail(Peek(), "expected 'struct' after USTRUCT(...)");
    }
    SkipApiMacro();
    Struct.Name = ExpectIdentifier("the struct's name");
    Match("final");
    Struct.SuperName = ParseBaseClause(false);
    Expect("{", "opening the struct body");
    FBodyResult Body = ParseBody(Struct.Name, false);
    Struct.Properties = std::move(Body.Properties);
    Struct.GeneratedBodyLine = Body.GeneratedBodyLine;
    // ParseBody also collects functions for classes, so a struct has to reject them afterwards, at
    // the line of the first one.
    if (!Body.Functions.empty())
    {
        throw FHeaderError(Body.Functions.front().Line, "UFUNCTION is only allowed in classes");
    }
    if (Struct.Name.size() < 2 || Struct.Name[0] != 'F')
    {
        throw FHeaderError(Line, "reflected struct names start with 'F': '" + Struct.Name + "'");
    }
    Model.Structs.push_back(std::move(Struct));
}

// Follows the same steps as ParseStruct, except that a base class is required and functions are
// kept.
void FHeaderParser::ParseClass(const std::vector<FSpecifier>& Specifiers, int Line)
{
    FClassDecl Class;
    Class.Line = Line;
    Specifiers::ApplyToClass(Specifiers, Class);
    Expect("class", "after UCLASS(...)");
    SkipApiMacro();
    Class.Name = ExpectIdentifier("the class's name");
    Match("final");
    Class.SuperName = ParseBaseClause(true);
    Expect("{", "opening the class body");
    FBodyResult Body = ParseBody(Class.Name, true);
    Class.Properties = std::move(Body.Properties);
    Class.Functions = std::move(Body.Functions);
    Class.GeneratedBodyLine = Body.GeneratedBodyLine;
    if (Class.Name.size() < 2 || (Class.Name[0] != 'A' && Class.Name[0] != 'U'))
    {
        throw FHeaderError(Line, "reflected class names start with 'A' (actors) or 'U' (other objects): '" +
                                     Class.Name + "'");
    }
    Model.Classes.push_back(std::move(Class));
}

// Expects the cursor just after the opening '{' and consumes everything through the ';' that
// follows the closing brace. Members without markup are stepped over token by token.
FHeaderParser::FBodyResult FHeaderParser::ParseBody(const std::string& TypeName, bool bIsClass)
{
    FBodyResult Result;
    // Starts from the language's default access for a class or a struct.
    EAccess Access = bIsClass ? EAccess::Private : EAccess::Public;
    const FToken& Open = Tokens[Cursor - 1];
    // Counts braces opened inside the body; 0 means the cursor is directly among the type's own
    // members.
    int Depth = 0;
    for (;;)
    {
        const FToken& Token = Peek();
        if (Token.Kind == ETokenKind::End)
        {
            Fail(Open, "the body of '" + TypeName + "' is never closed");
        }
        if (Token.Is("{"))
        {
            ++Depth;
            Next();
            continue;
        }
        if (Token.Is("}"))
        {
            Next();
            // The depth is compared before it is lowered, so a '}' met at 0 is the type's own and
            // ends the loop.
            if (Depth-- == 0)
            {
                break;
            }
            continue;
        }
        if (Depth > 0)
        {
            if (IsMarkupMacro(Token))
            {
                Fail(Token, Token.Text + " inside a nested type or function body of '" + TypeName + "'");
            }
            Next();
            continue;
        }
        // Asking for the ':' as well tells an access label from other uses of the word.
        if ((Token.Is("public") || Token.Is("protected") || Token.Is("private")) && Peek(1).Is(":"))
        {
            Access = Token.Is("public")      ? EAccess::Public
                     : Token.Is("protected") ? EAccess::Protected
                                             : EAccess::Private;
            Next();
            Next();
            continue;
        }
        if (Token.Is("GENERATED_BODY") || Token.Is("GENERATED_USTRUCT_BODY"))
        {
            // The line number doubles as the "seen" mark, with 0 meaning not yet; the check after
            // the loop relies on the same value.
            if (Result.GeneratedBodyLine != 0)
            {
                Fail(Token, "GENERATED_BODY appears twice in '" + TypeName + "'");
            }
            Result.GeneratedBodyLine = Token.Line;
            Next();
            Expect("(", "after GENERATED_BODY");
            Expect(")", "after GENERATED_BODY(");
            Match(";");
            // The generated class body ends private, as the engine's does.
            if (bIsClass)
            {
                Access = EAccess::Private;
            }
            continue;
        }
        if (Token.Is("GENERATED_UCLASS_BODY"))
        {
            Fail(Token,
                 "GENERATED_UCLASS_BODY is not supported: use GENERATED_BODY() and a default constructor");
        }
        if (Token.Is("UPROPERTY"))
        {
            // Access is passed as it stands at this point, so a later label does not affect
            // properties already read.
            Result.Properties.push_back(ParseProperty(Access));
            continue;
        }
        if (Token.Is("UFUNCTION"))
        {
            Result.Functions.push_back(ParseFunction(Access));
            continue;
        }
        // What is left are macros that introduce types, which cannot be nested in a reflected one.
        if (IsMarkupMacro(Token))
        {
            Fail(Token, Token.Text + " inside the body of '" + TypeName + "'");
        }
        Next();
    }
    Expect(";", "after the type's closing brace");
    if (Result.GeneratedBodyLine == 0)
    {
        Fail(Open, "'" + TypeName + "' has no GENERATED_BODY()");
    }
    for (const FPropertyDecl& Property : Result.Properties)
    {
        const auto Same =
            std::count_if(Result.Properties.begin(), Result.Properties.end(),
                          [&Property](const FPropertyDecl& Other) { return Other.Name == Property.Name; });
        // Each property also matches itself, so a count of 1 means the name is unique.
        if (Same > 1)
        {
            throw FHeaderError(Property.Line, "property '" + Property.Name + "' is declared twice");
        }
    }
    return Result;
}

// Starts on UPROPERTY and ends after the ';'. For TObjectPtr<AActor> Target = nullptr; the tokens
// before '=' are gathered, the last one becomes the name Target, and the rest go to FPropertyType
// as the type.
FPropertyDecl FHeaderParser::ParseProperty(EAccess Access)
{
    FPropertyDecl Property;
    Property.Line = Next().Line; // UPROPERTY
    Property.Access = Access;
    const std::vector<FSpecifier> Items = ReadSpecifierList(&Property.Specifiers);
    Specifiers::ApplyToProperty(Items, Property);

    // Type tokens run to the declarator: the last name before '=', '{', ';', '[' or a bit-field ':'.
    std::vector<FToken> Declaration;
    // Separates commas in template arguments from those between declarators: TMap<FName, int32>
    // Counts passes because its comma is at depth 1, while int32 A, B fails at depth 0.
    int AngleDepth = 0;
    while (true)
    {
        const FToken& Token = Peek();
        if (Token.Kind == ETokenKind::End)
        {
            Fail(Token, "the property declaration never ends");
        }
        if (AngleDepth == 0 &&
            (Token.Is("=") || Token.Is("{") || Token.Is(";") || Token.Is("[") || Token.Is(":")))
        {
            break;
        }
        if (Token.Is(","))
        {
            if (AngleDepth == 0)
            {
                Fail(Token, "declare one reflected property per UPROPERTY");
            }
        }
        AngleDepth += Token.Is("<") ? 1 : Token.Is(">") ? -1 : 0;
        Declaration.push_back(Next());
    }
    if (Peek().Is("["))
    {
        Fail(Peek(), "C arrays cannot be reflected; use TArray");
    }
    if (Peek().Is(":"))
    {
        Fail(Peek(), "bit-field properties cannot be reflected; use bool");
    }
    // The word is removed so that it does not become part of the recorded type.
    while (!Declaration.empty() && (Declaration.front().Is("mutable")))
    {
        Declaration.erase(Declaration.begin());
    }
    if (!Declaration.empty() && Declaration.front().Is("static"))
    {
        Fail(Declaration.front(), "static members cannot be reflected");
    }
    // One token alone cannot be both type and name, and the last one has to be a name.
    if (Declaration.size() < 2 || !Declaration.back().IsIdentifier())
    {
        Fail(Declaration.empty() ? Peek() : Declaration.back(),
             "expected a type and a name after UPROPERTY(...)");
    }
    Property.Name = Declaration.back().Text;
    Declaration.pop_back();
    const FPropertyType Type = FPropertyType::FromTokens(Declaration, Property.Line);
    Property.CppType = Type.CppType;
    Property.ReferencedClass = Type.ReferencedClass;
    if (Type.bObjectPtrWrapper)
    {
        Property.Flags.push_back("CPF_TObjectPtr");
    }
    if (Type.bUObjectWrapper)
    {
        Property.Flags.push_back("CPF_UObjectWrapper");
    }
    Property.Flags.push_back(Access == EAccess::Public      ? "CPF_NativeAccessSpecifierPublic"
                             : Access == EAccess::Protected ? "CPF_NativeAccessSpecifierProtected"
                                                            : "CPF_NativeAccessSpecifierPrivate");

    // Skip the initialiser, if any, to the ';'.
    while (!Peek().Is(";"))
    {
        if (Peek().Kind == ETokenKind::End)
        {
            Fail(Peek(), "missing ';' after property '" + Property.Name + "'");
        }
        // Bracketed groups are skipped whole, so a ';' inside them, as in the body of a lambda
        // initialiser, does not end the property early.
        if (Peek().Is("(") || Peek().Is("{") || Peek().Is("["))
        {
            SkipGroup();
        }
        else
        {
            Next();
        }
    }
    Next();
    return Property;
}

// Starts on UFUNCTION and ends after the declaration or inline body. The signature decides the
// flags, so virtual, final and const are gathered from both sides of the name before any flag is
// added.
FFunctionDecl FHeaderParser::ParseFunction(EAccess Access)
{
    FFunctionDecl Function;
    Function.Line = Next().Line; // UFUNCTION
    const std::vector<FSpecifier> Items = ReadSpecifierList();
    Specifiers::ApplyToFunction(Items, Function);

    bool bVirtual = false;
    bool bFinal = false;
    for (;;)
    {
        if (Match("virtual"))
        {
            bVirtual = true;
        }
        else if (Peek().Is("static"))
        {
            Fail(Peek(), "static reflected functions are not supported");
        }
        else if (!(Match("inline") || Match("FORCEINLINE") || Match("FORCENOINLINE") || Match("explicit")))
        {
            // The first word that is not a known prefix ends the loop, so prefixes may come in any
            // order.
            break;
        }
    }
    // Three tokens are checked before any is consumed, so the message points at the start of the
    // unsupported signature.
    if (!Peek().Is("void") || !Peek(1).IsIdentifier() || !Peek(2).Is("("))
    {
        Fail(Peek(),
             "reflected functions must be declared 'void Name()': parameters and return values are not "
             "supported");
    }
    Next();
    Function.Name = Next().Text;
    Expect("(", "after the function name");
    // Accepts the older spelling Name(void), which also means no parameters.
    Match("void");
    if (!Peek().Is(")"))
    {
        Fail(Peek(),
             "reflected function '" + Function.Name + "' takes parameters; only 'void Name()' is supported");
    }
    Next();
    for (;;)
    {
        if (Match("const"))
        {
            Function.bConst = true;
        }
        else if (Match("override"))
        {
            // A function marked override is virtual even when the word virtual is left out.
            bVirtual = true;
        }
        else if (Match("final"))
        {
            bFinal = true;
        }
        else if (!Match("noexcept"))
        {
            break;
        }
    }
    if (Peek().Is("{"))
    {
        SkipGroup();
        // A stray ';' after an inline body is legal C++ and would otherwise be left for ParseBody.
        Match(";");
    }
    else if (Match("="))
    {
        Fail(Peek(), "pure virtual reflected functions are not supported");
    }
    else
    {
        Expect(";", "after the function declaration");
    }
    Function.Flags.push_back("FUNC_Native");
    // A function that is not virtual cannot be overridden, so it counts as final too. void Fire()
    // const gets FUNC_Native, FUNC_Final, FUNC_Const and its access flag; virtual void Fire() gets
    // only the first and the last of these.
    if (!bVirtual || bFinal)
    {
        Function.Flags.push_back("FUNC_Final");
    }
    if (Function.bConst)
    {
        Function.Flags.push_back("FUNC_Const");
    }
    Function.Flags.push_back(Access == EAccess::Public      ? "FUNC_Public"
                             : Access == EAccess::Protected ? "FUNC_Protected"
                                                            : "FUNC_Private");
    return Function;
}
