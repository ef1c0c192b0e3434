#pragma once
#include <memory>

// Splits a command line in place into its arguments. Only the space
// separates arguments (a tab is part of one). A double quote that begins an
// argument runs it to the next double quote or the end of the line; the
// quotes are not part of it, and text right after the closing quote starts
// the next argument. A quote anywhere else is an ordinary character, and
// there are no escapes. The character that ends an argument is overwritten
// with NUL, so the pointers point into `line`, which must outlive them.
//
// Returns the argument pointers followed by a null pointer (element 0 is the
// program path as the line gives it), or null when memory is exhausted. A
// null `line` has no arguments.
std::unique_ptr<char*[]> splitCommandLine(char* line);
