#pragma once

#include <string>
#include <string_view>

// Appends Value as a quoted JSON string, escaping quotes, backslashes and control characters.
void AppendJsonString(std::string& Out, std::string_view Value);
