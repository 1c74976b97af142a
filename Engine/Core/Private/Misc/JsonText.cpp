/*
 * Appends a value to JSON text as a quoted string, escaping quotes, backslashes and control
 * characters.
 */
#include "Misc/JsonText.h"

#include <cstdio>

void AppendJsonString(std::string& Out, std::string_view Value)
{
    Out += '"';
    // Read as unsigned, since UTF-8 bytes from 0x80 up could be negative as plain char and pass
    // the control-character test below; they are copied unchanged.
    for (const unsigned char C : Value)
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
        case '\r':
            Out += "\\r";
            break;
        case '\t':
            Out += "\\t";
            break;
        default:
            if (C < 0x20)
            {
                char Escape[8];
                std::snprintf(Escape, sizeof(Escape), "\\u%04x", C);
                Out += Escape;
            }
            else
            {
                Out += static_cast<char>(C);
            }
            break;
        }
    }
    Out += '"';
}
