#pragma once

#include <stdexcept>
#include <string>

// A problem in a header, reported as "file:line: error: message" and failing the build.
class FHeaderError : public std::runtime_error
{
public:
    FHeaderError(int InLine, const std::string& Message) : std::runtime_error(Message), Line(InLine) {}

    int GetLine() const { return Line; }

private:
    int Line;
};
