// The record of the window calls a program makes (placement, translucency, task bar,
// pointer, sound, activation, files opened, message boxes, forms loaded, shown, hidden and
// unloaded, End), so that the programs can be checked end to end without a person. Kept in
// memory and, when ORVEX_FORMS_LOG names a file, appended to it line by line as it happens.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace forms {

// Repeated identical lines are kept once (the 1 ms pointer trap repeats itself).
void RecordCall(const std::string& line);
const std::vector<std::string>& RecordedCalls();
void ClearRecordedCalls();
// Tests that must look at the program in the middle of a handler are told of every call as it
// is made, repeats included; an empty function stops it.
void ObserveCalls(std::function<void(const std::string&)> observer);

}  // namespace forms
