/*
 * Passes value texts through an optional option list and supplies two fixed name lists. The
 * translators accept a null list, so callers need not test whether a variable has one.
 */
#include "helm/HELMOptions.h"

#include "common/OptionList.h"

std::string HelmTextToValue(const TvOptionList* options, const std::string& text) {
  return options != nullptr ? options->TextToValue(text) : text;
}

std::string HelmValueToText(const TvOptionList* options, const std::string& text) {
  return options != nullptr ? options->ValueToText(text) : text;
}

const TvOptionList& HelmValueTypes() {
  static const _OptionItem_s kRows[] = {
      {1, "bool8"},      {2, "int8"},        {3, "uint8"},      {4, "bool16"},      {5, "int16"},
      {6, "uint16"},     {7, "bool32"},      {8, "int32"},      {9, "uint32"},      {10, "double"},
      {11, "timeticks"}, {12, "datetime"},   {13, "ipaddress"}, {14, "macaddress"}, {15, "bitstr"},
      {16, "octetstr"},  {17, "displaystr"}, {0, nullptr}};
  // Initialised once, on the first call. The rows are static too, so they outlive any pointer the
  // list might hold to them.
  static const TvOptionList list(kRows, kOptionInteger, false);
  return list;
}

const TvOptionList& HelmAccessModes() {
  static const _OptionItem_s kRows[] = {
      {1, "readonly"}, {2, "writeonly"}, {3, "readwrite"}, {0, nullptr}};
  static const TvOptionList list(kRows, kOptionInteger, false);
  return list;
}
