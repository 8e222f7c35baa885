#pragma once

#include <string>
#include <vector>

// True when the process already has somewhere to write: the output it inherited from the
// program that started it (the counterpart of attaching to the parent's console).
bool attachParentConsole();
// True while a debugger traces the process.
bool debuggerPresent();
// Points the standard output and error at the controlling terminal (the counterpart of a new
// console); does nothing without one.
void createConsole();

// The program's arguments without the program name, as UTF-8. An argument that is not valid
// text becomes an empty text in its place.
std::vector<std::string> commandLineArguments();

// UTF-8 of a zero-terminated UTF-16 text; empty when it is absent or not valid (a lone surrogate).
std::string utf8FromUtf16(const char16_t* text);
