#include "helm/HELMOptions.h"

// No variable table of the console carries an option list yet; when one
// does, the translation goes through TvOptionList here.
std::string HelmTextToValue(const TvOptionList* /*options*/, const std::string& text) {
  return text;
}

std::string HelmValueToText(const TvOptionList* /*options*/, const std::string& text) {
  return text;
}
