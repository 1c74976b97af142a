/*
 * Turns the tokens of a property's declared type into a uniform spelling and the facts the
 * generator needs about the class it refers to. The work has two stages: a recursive reader builds
 * a tree of type nodes and rejects malformed text, then an analysis walks that tree and rejects
 * shapes the reflection does not hold. FromTokens runs them in that order, and both report errors
 * at the line the caller passes in. A well-formed type that the analysis has no rule for passes
 * through with only its spelling filled in.
 */
#include "PropertyType.h"

#include "Diagnostics.h"

#include <cctype>
#include <set>

namespace
{
// A parsed type: qualified name, template arguments, pointer depth.
struct FTypeNode
{
    // Holds the full qualified name, with a leading `::` if written and multi-word types joined by
    // single spaces, such as `unsigned int`.
    std::string Name;
    std::vector<FTypeNode> Arguments;
    int Pointers = 0;
    // When this is set, Arguments has at least one entry, because an empty `<>` already fails
    // while the first argument is read.
    bool bTemplate = false;
};

// Recursive descent over a borrowed token list. Cursor only moves forward and is not reset, so one
// reader serves one ReadAll call.
class FTypeReader
{
public:
    FTypeReader(const std::vector<FToken>& InTokens, int InLine) : Tokens(InTokens), Line(InLine) {}

    // Requires the type to use up the whole token list. `Foo<A>::Bar` is refused here: ReadType
    // stops after the `>` and leaves `::` behind.
    FTypeNode ReadAll()
    {
        FTypeNode Node = ReadType();
        if (Cursor != Tokens.size())
        {
            throw FHeaderError(Line, "cannot read the property type near '" + Tokens[Cursor].Text + "'");
        }
        return Node;
    }

private:
    // Returns false past the last token, so callers can test for text without checking the bounds
    // first.
    bool AtText(const char* Text) const { return Cursor < Tokens.size() && Tokens[Cursor].Is(Text); }

    // Reads one type and leaves Cursor on the first token that is not part of it. The recursive
    // call for template arguments relies on this to find the `,` or `>` that follows.
    FTypeNode ReadType()
    {
        FTypeNode Node;
        // Elaborated forms ("class UStaticMesh*") name the same type.
        while (AtText("class") || AtText("struct") || AtText("enum") || AtText("typename"))
        {
            ++Cursor;
        }
        // Template arguments come through here too, so `TArray<const UFoo*>` is refused like a
        // const member. The trailing form, `UFoo* const`, is caught after the pointers are
        // counted.
        if (AtText("const") || AtText("volatile"))
        {
            throw FHeaderError(Line, "const properties cannot be reflected");
        }
        if (AtText("::"))
        {
            Node.Name += "::";
            ++Cursor;
        }
        // Each pass reads one part of a qualified name. After a `::` another identifier is
        // required, so `A::` at the end of the tokens fails on the next pass.
        for (;;)
        {
            if (Cursor >= Tokens.size() || !Tokens[Cursor].IsIdentifier())
            {
                throw FHeaderError(Line, "expected a type name in the property declaration");
            }
            Node.Name += Tokens[Cursor++].Text;
            // Fundamental types written in several words ("unsigned int").
            while (Cursor < Tokens.size() && IsTypeWordContinuation(Node.Name, Tokens[Cursor]))
            {
                Node.Name += " " + Tokens[Cursor++].Text;
            }
            if (!AtText("::"))
            {
                break;
            }
            Node.Name += "::";
            ++Cursor;
        }
        if (AtText("<"))
        {
            ++Cursor;
            Node.bTemplate = true;
            for (;;)
            {
                // Each nesting level uses up one `>` token of its own: in `TArray<TObjectPtr<A>>`
                // the inner call takes the first and the outer call the second.
                Node.Arguments.push_back(ReadType());
                if (AtText(","))
                {
                    ++Cursor;
                    continue;
                }
                if (!AtText(">"))
                {
                    throw FHeaderError(Line,
                                       "expected '>' closing the template arguments of '" + Node.Name + "'");
                }
                ++Cursor;
                break;
            }
        }
        // Counts any depth. Analyse does the refusing, so that its message can speak of pointers
        // to pointers.
        while (AtText("*"))
        {
            ++Node.Pointers;
            ++Cursor;
        }
        if (AtText("&"))
        {
            throw FHeaderError(Line, "reference members cannot be reflected");
        }
        if (AtText("const"))
        {
            throw FHeaderError(Line, "const properties cannot be reflected");
        }
        return Node;
    }

    // Compares the first word read so far with the next token. `unsigned long long` grows one word
    // at a time because `unsigned` and `long` are both in the set, while a class name followed by
    // another identifier is not joined.
    static bool IsTypeWordContinuation(const std::string& SoFar, const FToken& Token)
    {
        static const std::set<std::string> Words = {"unsigned", "signed", "short", "long", "int", "char"};
        const std::string First = SoFar.substr(0, SoFar.find(' '));
        return Token.IsIdentifier() && Words.count(First) && Words.count(Token.Text);
    }

    const std::vector<FToken>& Tokens;
    int Line;
    size_t Cursor = 0;
};

// Rebuilds the type from the tree, so spacing and elaborated keywords in the header do not matter:
// `TArray<class UFoo *>` becomes `TArray<UFoo*>`.
std::string Spell(const FTypeNode& Node)
{
    std::string Text = Node.Name;
    if (Node.bTemplate)
    {
        Text += '<';
        for (size_t Index = 0; Index < Node.Arguments.size(); ++Index)
        {
            Text += (Index ? ", " : "") + Spell(Node.Arguments[Index]);
        }
        Text += '>';
    }
    Text.append(size_t(Node.Pointers), '*');
    return Text;
}

// Looks only at the first word, so `unsigned int` is matched through `unsigned`.
bool IsFundamental(const std::string& Name)
{
    static const std::set<std::string> Names = {"bool",   "char",    "int",   "float",    "double", "void",
                                                "int8",   "int16",   "int32", "int64",    "uint8",  "uint16",
                                                "uint32", "uint64",  "TCHAR", "unsigned", "signed", "short",
                                                "long",   "FString", "FName", "FText"};
    return Names.count(Name.substr(0, Name.find(' '))) != 0;
}

// Fills in everything but CppType. Pointers are handled first, so the later branches see only
// types held by value. bInsideArray is true only for the element type of a TArray.
void Analyse(const FTypeNode& Node, FPropertyType& Result, bool bInsideArray, int Line)
{
    const std::string& Name = Node.Name;
    if (Node.Pointers > 1)
    {
        throw FHeaderError(Line, "pointers to pointers cannot be reflected");
    }
    if (Node.Pointers == 1)
    {
        if (Node.bTemplate || IsFundamental(Name))
        {
            throw FHeaderError(Line, "a reflected pointer must point to a UObject class, not '" +
                                         Spell(Node) + "'");
        }
        // A raw pointer names its class but leaves both wrapper flags false, which sets it apart
        // from TObjectPtr.
        Result.ReferencedClass = Name;
        return;
    }
    if (Name == "TMap" || Name == "TSet" || Name == "TMultiMap")
    {
        throw FHeaderError(Line,
                           Name + " properties are not supported; keep the member native (no UPROPERTY)");
    }
    if (Name == "TSoftClassPtr" || Name == "TLazyObjectPtr" || Name == "TScriptInterface" ||
        Name == "TEnumAsByte" || Name == "TFieldPath")
    {
        throw FHeaderError(Line, Name + " properties are not supported");
    }
    if (Name == "TArray")
    {
        if (bInsideArray)
        {
            throw FHeaderError(Line, "arrays of arrays cannot be reflected");
        }
        if (Node.Arguments.size() != 1)
        {
            throw FHeaderError(Line, "TArray with an allocator cannot be reflected");
        }
        // The element writes into the same Result, so an array reports what its element refers to.
        // `TArray<TObjectPtr<AWheelArena>>` gets ReferencedClass `AWheelArena` and both wrapper
        // flags, and a second TArray in the element is refused.
        Analyse(Node.Arguments[0], Result, true, Line);
        return;
    }
    const bool bWrapper =
        Name == "TObjectPtr" || Name == "TWeakObjectPtr" || Name == "TSoftObjectPtr" || Name == "TSubclassOf";
    if (bWrapper)
    {
        // The argument must be a bare class name: `TObjectPtr<UFoo*>` and
        // `TSubclassOf<TArray<UFoo>>` both fail here.
        if (Node.Arguments.size() != 1 || Node.Arguments[0].Pointers != 0 || Node.Arguments[0].bTemplate)
        {
            throw FHeaderError(Line, Name + " takes one class name");
        }
        Result.ReferencedClass = Node.Arguments[0].Name;
        Result.bObjectPtrWrapper = Result.bObjectPtrWrapper || Name == "TObjectPtr";
        // TObjectPtr sets both flags and TSubclassOf only this one. Weak and soft pointers set
        // neither and are known only by ReferencedClass.
        Result.bUObjectWrapper = Result.bUObjectWrapper || Name == "TObjectPtr" || Name == "TSubclassOf";
    }
}
} // namespace

FPropertyType FPropertyType::FromTokens(const std::vector<FToken>& TypeTokens, int Line)
{
    if (TypeTokens.empty())
    {
        throw FHeaderError(Line, "missing property type");
    }
    FTypeReader Reader(TypeTokens, Line);
    const FTypeNode Node = Reader.ReadAll();
    FPropertyType Result;
    // The spelling is taken from the outermost node, whereas Analyse may descend into an array
    // element.
    Result.CppType = Spell(Node);
    Analyse(Node, Result, false, Line);
    return Result;
}
