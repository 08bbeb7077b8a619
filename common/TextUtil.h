#pragma once
// Small text helpers of the common library. Texts are byte strings; letter
// case is folded for ASCII only, never by locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Replaces every occurrence of find, searched left to right without overlap;
// a replacement is never searched again. An empty find leaves source as is.
std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement);

// The 1-based position of the last character of the run of characters from
// set that begins at the 1-based position start; 0 when the character there
// is not in set or start lies outside the text.
int SpanOfChars(std::string_view text, int start, std::string_view set);

// Appends to list the pieces of text between occurrences of delimiter. An
// empty text adds nothing; empty pieces count ("a,,b," gives a, "", b, "").
void SplitText(std::string_view text, char delimiter, std::vector<std::string>& list);

// Index of text in the array that ends with a null entry, -1 if absent.
int IndexOfString(const char* const* array, std::string_view text, bool caseSensitive);

// base multiplied by itself exponent times (1 for exponent 0), in 32-bit
// integers that wrap on overflow.
int32_t IntPower(int32_t base, uint32_t exponent);

// ASCII helpers shared by the library.
char AsciiLower(char c);
char AsciiUpper(char c);
std::string AsciiLowerCase(std::string_view s);
bool SameTextNoCase(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view text, std::string_view prefix, bool caseSensitive);
bool IsWhiteSpace(char c);  // blank, tab, line feed, carriage return, VT, FF
std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);
