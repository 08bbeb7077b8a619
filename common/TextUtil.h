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

// The text with every control character written as a visible escape, so
// text from outside (a peer's file name) cannot start a new line or steer a
// terminal wherever it is shown: "\r", "\n" and "\t" for those three, "\xHH"
// (upper-case hex) for the other bytes below 0x20, DEL and the C1 controls
// 0x80 to 0x9F (which Latin-1 display turns into U+0080..U+009F, NEL among
// them), and "\\" for the backslash itself, so an escape in the source
// cannot pass for one made here. Every other byte is kept.
std::string EscapeControlChars(std::string_view text);
