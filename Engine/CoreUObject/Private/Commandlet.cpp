/*
 * Finds commandlet classes by name and runs them, and splits command lines into tokens and
 * switches.
 */
#include "Commandlets/Commandlet.h"

#include "CoreUObjectLog.h"
#include "StringConv.h"

#include <cctype>
#include <string>

IMPLEMENT_CLASS_INTRINSIC(UCommandlet)

namespace
{
UClass* FindCommandletClass(const std::string& Name)
{
    UClass* Class = FindClassByName(FName(Name.c_str()));
    // A class of that name that is not a commandlet counts as not found.
    return Class && Class->IsChildOf(UCommandlet::StaticClass()) ? Class : nullptr;
}
} // namespace

void UCommandlet::ParseCommandLine(const TCHAR* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches)
{
    const std::string Line = CmdLine ? CmdLine : "";
    size_t Cursor = 0;
    while (Cursor < Line.size())
    {
        while (Cursor < Line.size() && std::isspace(static_cast<unsigned char>(Line[Cursor])))
        {
            ++Cursor;
        }
        if (Cursor >= Line.size())
        {
            break;
        }
        std::string Token;
        bool bQuoted = false;
        // Blanks inside quotes do not end a token, and an unclosed quote runs to the end of the
        // line.
        while (Cursor < Line.size() && (bQuoted || !std::isspace(static_cast<unsigned char>(Line[Cursor]))))
        {
            if (Line[Cursor] == '"')
            {
                bQuoted = !bQuoted;
            }
            else
            {
                Token += Line[Cursor];
            }
            ++Cursor;
        }
        // Quotes are gone by now, so -Log="a b" gives the switch "Log=a b". A lone "-" stays a
        // token, and "" adds an empty one.
        if (Token.size() > 1 && (Token[0] == '-' || Token[0] == '/'))
        {
            Switches.Add(ToFString(Token.substr(1)));
        }
        else
        {
            Tokens.Add(ToFString(Token));
        }
    }
}

// Tries the name with the suffix first, so "Cook" looks for "CookCommandlet" and then "Cook". True
// means Main ran; its outcome is in OutResult, which is left alone on failure.
bool RunCommandlet(FName ShortName, const FString& Params, int32& OutResult)
{
    const std::string Name = ToStd(ShortName);
    UClass* Class = FindCommandletClass(Name + "Commandlet");
    if (!Class)
    {
        Class = FindCommandletClass(Name);
    }
    if (!Class || !Class->CanCreateInstance())
    {
        UE_LOG(LogUObject, Error, TEXT("No commandlet named '%s'"), Name.c_str());
        return false;
    }
    UCommandlet* Commandlet = NewObject<UCommandlet>(GetTransientPackage(), Class);
    if (!Commandlet)
    {
        return false;
    }
    OutResult = Commandlet->Main(Params);
    DestroyObject(Commandlet);
    return true;
}
