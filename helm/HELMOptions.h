#pragma once
// Translation of a variable's value through its option list (display text
// <-> device value). A null list leaves the text unchanged.
#include <string>

class TvOptionList;

std::string HelmTextToValue(const TvOptionList* options, const std::string& text);
std::string HelmValueToText(const TvOptionList* options, const std::string& text);

// The names of the value types (1 to 17) and of the access modes (1 to 3)
// as integer option lists that ignore letter case; built on first use and
// kept for the whole run.
const TvOptionList& HelmValueTypes();
const TvOptionList& HelmAccessModes();
