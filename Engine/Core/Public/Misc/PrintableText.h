#pragma once

#include "Containers/UnrealString.h"

// Outside text (file contents, command-line arguments) made safe to print in a message: printable
// characters and well-formed UTF-8 stay, anything else (control characters, NUL, stray bytes)
// becomes \xNN.
struct FPrintableText
{
    static FString Escape(const std::string& Bytes);
    static FString Escape(const FString& Text) { return Escape(Text.ToStdString()); }
};
