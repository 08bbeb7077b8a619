#pragma once
// Translation of a variable's value through its option list (display text
// <-> device value). A null list leaves the text unchanged.
#include <string>

class TvOptionList;

std::string HelmTextToValue(const TvOptionList* options, const std::string& text);
std::string HelmValueToText(const TvOptionList* options, const std::string& text);
