#pragma once
// Small stateless converters and checks shared by the configuration text
// reader and writer, the configuration forms, the Multi-SSID editor, the
// setup wizard and the Set IP dialog. Texts are byte strings; no routine
// reads outside its input.
#include <string>
#include <string_view>

class TComboBox;
class TMaskEdit;

// Each byte as its signed 8-bit value in "%03d" form followed by one blank:
// "abc" -> "097 098 099 ", 0xE9 -> "-23 ", 0x80 -> "-128 ". "" -> "".
std::string EncodeDecimalCodes(std::string_view text);

// The inverse. One blank is appended, then the text is read as groups of
// four characters (five for a code from -100 to -128, which is one character
// wider); each group, trimmed, is a decimal number whose low eight bits give
// one byte. A rest shorter than a group is ignored. A group that is no
// number makes the whole result "".
std::string DecodeDecimalCodes(std::string_view text);

// The next field of text from the zero-based position: runs of the
// delimiter there are skipped (not when the delimiter is the double quote),
// the field runs up to the next delimiter or the end of the text (its first
// zero byte), and position moves just past that delimiter (or past the end).
// A position past the end, or negative, gives "" and stays as it is.
std::string NextToken(std::string_view text, int& position, char delimiter);

// No byte is 0x80 or above; "" is plain.
bool IsPlainAscii(std::string_view text);

// A byte below the blank or DEL: it could end or add a configuration line.
bool HasControlChar(std::string_view text);
// What a free text (a name, an SSID, a pass phrase, a secret) may hold to
// travel as one value of the configuration text: plain ASCII without control
// characters, and no double quote unless the value travels as decimal codes
// (the writer puts it between quotes with no escape, so a quote would end
// it).
bool IsQuotableConfigText(std::string_view text, bool decimalCoded);

// An ASCII key as its mask edit shows it, one separator between the
// characters: the characters at the 1st, 3rd, 5th... positions become their
// codes in upper-case hex ("%X": one digit below 0x10) each followed by a
// blank. length/2 + 1 positions are converted; one past the end gives "0".
std::string AsciiKeyToHex(std::string_view text);

// For the key type "ASCII": the key must have 5, 13 or 16 characters for the
// key sizes 64, 128 and 152 (another size is itself the count); in a masked
// edit only the key positions filled so far count. A shorter key
// shows a warning, takes the focus to the key edit and gives false; a long
// enough one is converted to hex in place (a byte-group edit is reshaped to
// as many hex groups, so every byte keeps its two digits) and the type combo
// selects its first item ("HEX"). Any other key type gives true at once. A key size that
// is no integer raises the conversion exception.
bool CheckAsciiWepKey(TComboBox* keyType, TComboBox* keySize, TMaskEdit* keyEdit);

// Display key to device key: "0x" before the text and after every blank
// ("AB CD" -> "0xAB 0xCD").
std::string WepKeyToDevice(std::string_view text);

// Device key to display key: "empty" for a text holding EMPTY, "" for one
// holding KEEP (any case), else the groups without their "0x" prefix, at
// least two digits each, upper case, joined by single blanks.
std::string WepKeyFromDevice(std::string_view text);

// A contiguous IPv4 netmask from 192.0.0.0 to 255.255.255.254. The octets are
// read strictly: a piece that is no integer raises the conversion exception.
bool IsValidSubnetMask(const std::string& text);

// A dotted IPv4 host address of classes A to C that is neither a classful
// broadcast nor a few reserved forms; pieces that are no number count as 0.
bool IsValidHostAddress(const std::string& text);

// The text as an integer (-1 when it is none) lies from minimum to maximum;
// otherwise a warning names the range and the result is false.
bool CheckRange(int minimum, int maximum, const std::string& text);

// The strict integer conversion used above: optional leading blanks, an
// optional sign and decimal digits, within 32 bits; anything else raises the
// framework's exception "'<text>' is not a valid integer value".
int ConfigStrToInt(const std::string& text);
// The same, giving fallback instead of raising.
int ConfigStrToIntDef(const std::string& text, int fallback);
