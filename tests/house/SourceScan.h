#pragma once
// A light reader of C++ sources for the house's size limits: it finds function bodies and
// their lengths without compiling, by blanking comments, literals and preprocessor lines and
// then following the braces. Brace lists of data (tables, initialisers) are not function
// code and do not count towards a function's length.
#include <cstddef>
#include <string>
#include <vector>

namespace housescan
{
struct FunctionSpan
{
    int line = 0;  // of the body's opening brace
    int lines = 0; // from the opening to the closing brace, less the rows of data tables inside
    std::size_t open = 0;  // positions of the opening and closing brace in the source
    std::size_t close = 0;
    std::string head; // what declares the body, blanked and with its spaces folded
};

// The text with comments, string and character literals and preprocessor lines replaced by
// spaces; line breaks stay, so that positions keep their lines.
std::string BlankNonCode(const std::string& source);

// Every function body of the source (free functions, members defined inside or outside
// their class, lambdas outside a function), in the order they open.
std::vector<FunctionSpan> FunctionBodies(const std::string& source);

// The text without its leading and trailing spaces and tabs.
std::string Trim(const std::string& text);

// The number of lines of a file's text (a last line without a line break counts).
int CountLines(const std::string& text);
} // namespace housescan
