/*
 * Turns variable lists into signed request datagrams and reply bytes back into value texts. A
 * request starts as a zero-filled header, gets one entry per eligible list item, and is signed
 * last, because the length field and the digest cover everything before them. A reply is walked in
 * list order, and each decoded entry tells the walk where the next one starts. The list templates
 * serve plain and extended lists alike through small overloads that supply an item's product and
 * ids. Apart from a reused per-thread build buffer, no state is kept between calls.
 */
#include "helm/HELMCodec.h"

#include <bit>
#include <cstring>

#include "common/Md5.h"
#include "helm/HELMConvert.h"
#include "helm/HELMMessages.h"
#include "helm/HELMOptions.h"
#include "helm/HELMTypes.h"
#include "platform/UdpSocket.h"

namespace {

// High byte first: 0x1234 goes out as 12 34.
void PutU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v & 0xFF);
}

void PutU32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// Doubles travel as two big-endian 32-bit halves, the low half first.
void PutDouble(std::string& out, double d) {
  // 1.0 has the bits 3FF0000000000000 and goes out as 00 00 00 00 3F F0 00 00. GetDouble joins the
  // halves in the same order, so the two must change together.
  const auto bits = std::bit_cast<uint64_t>(d);
  PutU32(out, static_cast<uint32_t>(bits));
  PutU32(out, static_cast<uint32_t>(bits >> 32));
}

// The read helpers do no bounds check; the caller must have made sure that the bytes are there.
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

uint32_t GetU32(const uint8_t* p) {
  // The casts come before the shifts because a byte of 0x80 or more, shifted by 24 as an int,
  // would reach the sign bit.
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

double GetDouble(const uint8_t* p) {
  const uint64_t bits = GetU32(p) | (static_cast<uint64_t>(GetU32(p + 4)) << 32);
  return std::bit_cast<double>(bits);
}

// Decides the boolean types of any width, so it does not matter which byte of a bool16 or bool32
// carries the 1.
bool AnyNonZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != 0) return true;
  return false;
}

// Text up to the first zero byte within n bytes.
std::string CText(const uint8_t* p, size_t n) {
  const void* z = std::memchr(p, 0, n);
  // Without a zero byte the text fills the whole field, so a field used to its last byte needs no
  // terminator.
  const size_t len = z ? static_cast<size_t>(static_cast<const uint8_t*>(z) - p) : n;
  return std::string(reinterpret_cast<const char*>(p), len);
}

// The wire width of a fixed-size type, 0 for a variable-length one, -1 for
// a type that does not exist.
int FixedWidth(uint8_t type) {
  switch (type) {
    case HelmType::bool8:
    case HelmType::int8:
    case HelmType::uint8:
      return 1;
    case HelmType::bool16:
    case HelmType::int16:
    case HelmType::uint16:
      return 2;
    case HelmType::bool32:
    case HelmType::int32:
    case HelmType::uint32:
    case HelmType::timeticks:
    case HelmType::ipaddress:
      return 4;
    case HelmType::double_:
    case HelmType::datetime:
      return 8;
    case HelmType::macaddress:
      return 6;
    // Width 0 makes DecodeVariable skip its width check, so these types take any length, even an
    // empty value.
    case HelmType::bitstr:
    case HelmType::octetstr:
    case HelmType::displaystr:
      return 0;
    case HelmType::composite:
      // The sum of the fields that CompositeText reads: 1 + 33 + 6 + 10 + 1 + 5 + 1 + 1 = 58.
      return 58;
    default:
      return -1;
  }
}

// The value bytes of a text for a type 1 to 17 (throws ConvertError).
std::string EncodeValue(uint8_t type, const std::string& text) {
  std::string v;
  switch (type) {
    case HelmType::bool8:
      // Only the exact text "false" encodes as 0; any other text, an empty one included, encodes
      // as 1.
      v += static_cast<char>(text == "false" ? 0 : 1);
      break;
    case HelmType::bool16:
      // The explicit length 2 is needed because a plain C string would end at the zero byte. The 1
      // stands in the first byte, unlike the big-endian integers below.
      v = text == "false" ? std::string(2, '\0') : std::string("\x01\x00", 2);
      break;
    case HelmType::bool32:
      v = text == "false" ? std::string(4, '\0') : std::string("\x01\x00\x00\x00", 4);
      break;
    case HelmType::int8:
    case HelmType::uint8:
      // Signed and unsigned types share this path because only the low 8 bits are kept: -1 goes
      // out as FF.
      v += static_cast<char>(static_cast<uint32_t>(HelmStrToInt(text)) & 0xFF);
      break;
    case HelmType::int16:
    case HelmType::uint16:
      PutU16(v, static_cast<uint16_t>(static_cast<uint32_t>(HelmStrToInt(text)) & 0xFFFF));
      break;
    case HelmType::int32:
    case HelmType::uint32:
      PutU32(v, static_cast<uint32_t>(HelmStrToInt(text)));
      break;
    case HelmType::double_:
      PutDouble(v, HelmStrToFloat(text));
      break;
    case HelmType::timeticks: {
      TimeTicks t;
      t = text;
      PutU32(v, t.count());
      break;
    }
    case HelmType::datetime:
      PutDouble(v, HelmStrToDateTime(text));
      break;
    case HelmType::ipaddress: {
      // A text that is no address is refused: sending FF FF FF FF in its
      // place would point a device at the broadcast address.
      uint32_t addr = 0;
      if (!ParseIPv4(text, &addr)) throw ConvertError("'" + text + "' is not a valid IP address");
      PutU32(v, addr);
      break;
    }
    case HelmType::macaddress: {
      const OctetStr mac = OctetStr::from_hex_string(text);
      // Fewer than six bytes are refused; from a longer text only the first six are used.
      if (mac.len() < 6) throw ConvertError("'" + text + "' is not a valid MAC address");
      v = mac.bytes().substr(0, 6);
      break;
    }
    case HelmType::bitstr:
    case HelmType::octetstr:
      // These types hold their value as hex text, while a displaystr below sends its characters as
      // they are, with no terminator.
      v = OctetStr::from_hex_string(text).bytes();
      break;
    case HelmType::displaystr:
      v = text;
      break;
    default:
      break;
  }
  return v;
}

// The cast makes bytes from 0x80 up negative: 0xC4 becomes "-60".
std::string SignedText(uint8_t b) { return std::to_string(static_cast<int8_t>(b)); }

// Needs all 58 bytes, which the width check in DecodeVariable guarantees. The last field is
// printed unsigned, the other single bytes signed. The text fields may be empty or hold blanks
// themselves, so splitting the result at blanks does not always give eight parts.
std::string CompositeText(const uint8_t* p) {
  // Fields at bytes 0, 1-33, 34-39, 40-49, 50, 51-55, 56, 57.
  return SignedText(p[0]) + ' ' + CText(p + 1, 33) + ' ' + HexUpper(p + 34, 6) + ' ' +
         CText(p + 40, 10) + ' ' + SignedText(p[50]) + ' ' + CText(p + 51, 5) + ' ' +
         SignedText(p[56]) + ' ' + std::to_string(p[57]);
}

// The text of a value; false when the bytes have no text form (a
// date-time beyond the calendar).
bool DecodeValue(uint8_t type, const uint8_t* p, size_t n, std::string* out) {
  // The fixed-width cases read their bytes without looking at n; DecodeVariable has to compare n
  // with FixedWidth first.
  switch (type) {
    case HelmType::bool8:
    case HelmType::bool16:
    case HelmType::bool32:
      *out = AnyNonZero(p, n) ? "true" : "false";
      return true;
    case HelmType::int8:
      *out = SignedText(p[0]);
      return true;
    case HelmType::uint8:
      *out = std::to_string(p[0]);
      return true;
    case HelmType::int16:
      *out = std::to_string(static_cast<int16_t>(GetU16(p)));
      return true;
    case HelmType::uint16:
      *out = std::to_string(GetU16(p));
      return true;
    case HelmType::int32:
      *out = std::to_string(static_cast<int32_t>(GetU32(p)));
      return true;
    case HelmType::uint32:
      *out = std::to_string(GetU32(p));
      return true;
    case HelmType::double_:
      *out = HelmFloatToStr(GetDouble(p));
      return true;
    case HelmType::timeticks:
      *out = TimeTicks(GetU32(p)).get_printable();
      return true;
    case HelmType::datetime:
      // Caught here so that DecodeVariable can report a bad packet by its return code instead of
      // letting the exception out.
      try {
        *out = HelmDateTimeToStr(GetDouble(p));
      } catch (const ConvertError&) {
        return false;
      }
      return true;
    case HelmType::ipaddress:
      *out = FormatIPv4(GetU32(p));
      return true;
    case HelmType::macaddress:
    case HelmType::bitstr:
    case HelmType::octetstr:
      *out = HexUpper(p, n);
      return true;
    case HelmType::displaystr:
      *out = CText(p, n);
      return true;
    case HelmType::composite:
      *out = CompositeText(p);
      return true;
    default:
      return false;
  }
}

// Product 2 with id 0x0103 gives FF 02 01 03; product 0 gives the single byte id8. DecodeVariable
// expects the same two forms.
void AppendEntryHead(std::string& out, uint8_t id8, uint8_t product, uint16_t id16) {
  if (product == 0) {
    out += static_cast<char>(id8);
  } else {
    out += '\xFF';
    out += static_cast<char>(product);
    PutU16(out, id16);
  }
}

// The entry of a get request: the variable's head and a length of 3
// (plain) or 6 (extended), no value.
int AppendGetEntry(std::string& out, uint8_t id8, uint8_t product, uint16_t id16) {
  const size_t size = product == 0 ? 3 : 6;
  // Checked before anything is appended, so a refused entry leaves no partial bytes: at 8190 bytes
  // a plain entry would reach 8193 and is refused.
  if (out.size() + size > kHelmRequestBufferSize) return HelmCode::BadPacket;
  AppendEntryHead(out, id8, product, id16);
  PutU16(out, static_cast<uint16_t>(size));
  return static_cast<int>(size);
}

// A plain list's item is always a plain entry; an extended one by its product.
uint8_t ProductOf(const TvHELMVar&) { return 0; }
uint8_t ProductOf(const TvHELMVarEx& v) { return v.Product; }
uint8_t ProductOf(const TvHELMResponseVar&) { return 0; }
uint8_t ProductOf(const TvHELMResponseVarEx& v) { return v.Product; }
uint8_t Id8Of(const TvHELMVar& v) { return v.Id; }
// The low byte matters only for an item with product 0; for any other product the entry head is
// written and matched with the 16-bit id.
uint8_t Id8Of(const TvHELMVarEx& v) { return static_cast<uint8_t>(v.Id & 0xFF); }
uint8_t Id8Of(const TvHELMResponseVar& v) { return v.Id; }
uint8_t Id8Of(const TvHELMResponseVarEx& v) { return static_cast<uint8_t>(v.Id & 0xFF); }
uint16_t Id16Of(const TvHELMVar& v) { return v.Id; }
uint16_t Id16Of(const TvHELMVarEx& v) { return v.Id; }
uint16_t Id16Of(const TvHELMResponseVar& v) { return v.Id; }
uint16_t Id16Of(const TvHELMResponseVarEx& v) { return v.Id; }

void AppendHelmHeader(std::string& out, uint8_t command, uint8_t sequence, const HelmMac& mac) {
  const size_t at = out.size();
  out.append(kHelmHeaderSize, '\0');
  // Taken only after the append, which may move the string's storage. The bytes not set below stay
  // zero, among them the length and digest that SignHelmDatagram fills in.
  char* h = out.data() + at;
  std::memcpy(h, kHelmMagic, 4);
  h[4] = static_cast<char>(command);
  h[5] = static_cast<char>(sequence);
  h[10] = 0x10;  // fixed 4096, big-endian
  std::memcpy(h + kHelmMacOffset, mac.data(), 6);
  h[34] = 0x01;
}

template <class List>
int BuildPayloadT(const List& list, uint8_t command, std::string& out) {
  if (command != HelmCommand::Discover && command != HelmCommand::Set &&
      command != HelmCommand::Get)
    return HelmCode::BadCommand;
  // A discovery carries no entries, so its datagram is the 36-byte header alone.
  if (command == HelmCommand::Discover) return 0;
  const size_t start = out.size();
  // An item with sub-variables is still requested as one entry under its own id; only ParseReplyT
  // goes through the sub-variables.
  for (int i = 0; i < list.Count(); ++i) {
    const auto& item = *list.Item(i);
    int r = 0;
    if (command == HelmCommand::Set) {
      if (!HelmAccess::Writable(item.Access)) continue;
      // The item's text is first mapped through its options to the value to be sent; DecodeInto
      // does the reverse for replies.
      r = EncodeVariable(Id8Of(item), item.Type, HelmTextToValue(item.Options, item.Value), out,
                         ProductOf(item), Id16Of(item));
    } else {
      if (!HelmAccess::Readable(item.Access)) continue;
      r = AppendGetEntry(out, Id8Of(item), ProductOf(item), Id16Of(item));
    }
    // Entries appended before the failure remain in out, so the caller has to discard it, as
    // BuildRequestT does with its buffer.
    if (r < 0) return r;
  }
  return static_cast<int>(out.size() - start);
}

template <class Var>
int DecodeInto(Var& v, const uint8_t* in, size_t avail) {
  const int r = DecodeVariable(Id8Of(v), v.Type, v.Value, in, avail, ProductOf(v), Id16Of(v));
  // Mapped to the option's text only after a successful decode; after a failure the item keeps the
  // text it had.
  if (r >= 0 && v.Options != nullptr) v.Value = HelmValueToText(v.Options, v.Value);
  return r;
}

template <class List>
int ParseReplyT(List& list, const uint8_t* in, size_t avail) {
  size_t pos = 0;
  for (int i = 0; i < list.Count(); ++i) {
    auto& item = *list.Item(i);
    // The same test as for a get request, so the walk expects entries for exactly the items that
    // were asked for. An entry missing in between fails the id check of the next decode.
    if (!HelmAccess::Readable(item.Access)) continue;
    // The sub-variables take one entry each, back to back, and the parent's own value is not
    // touched.
    if (item.SubVars) {
      for (int k = 0; k < item.SubVars->Count(); ++k) {
        // The remaining size cannot wrap below zero, because DecodeVariable never returns more
        // than the bytes it was given.
        const int r = DecodeInto(*item.SubVars->Item(k), in + pos, avail - pos);
        if (r < 0) return r;
        pos += static_cast<size_t>(r);
      }
    } else {
      const int r = DecodeInto(item, in + pos, avail - pos);
      if (r < 0) return r;
      pos += static_cast<size_t>(r);
    }
  }
  return static_cast<int>(pos);
}

template <class List>
int BuildRequestT(uint8_t command, uint8_t sequence, const HelmMac& mac,
                  const std::string& password, const List& list, std::string* out) {
  // Built in a buffer that keeps its capacity and copied into *out's, so a
  // request costs no allocation once both have grown, and *out stays as it
  // was when the payload fails.
  thread_local std::string d;
  // Cleared at the start, not the end, because a failed payload or a thrown ConvertError leaves a
  // half-built datagram behind.
  d.clear();
  AppendHelmHeader(d, command, sequence, mac);
  const int n = BuildPayloadT(list, command, d);
  if (n < 0) return n;
  // Signing must come after the last entry: any byte changed later would no longer match the
  // digest.
  SignHelmDatagram(d, password);
  out->assign(d);
  return 0;
}

}  // namespace

bool ParseHelmMac(const std::string& text, HelmMac* mac) {
  std::string digits;
  for (char c : text) {
    // Blanks may stand anywhere, but other separators fail: "00 11 22 33 44 55" passes,
    // "00-11-22-33-44-55" does not.
    if (c == ' ') continue;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex) return false;
    digits += c;
  }
  // Twelve digits give the six bytes that the loop below indexes. On each failing path *mac is
  // left unchanged.
  if (digits.size() != 12) return false;
  const OctetStr bytes = OctetStr::from_hex_string(digits);
  for (size_t i = 0; i < 6; ++i) (*mac)[i] = bytes[i];
  return true;
}

std::string BuildHelmHeader(uint8_t command, uint8_t sequence, const HelmMac& mac) {
  std::string h;
  AppendHelmHeader(h, command, sequence, mac);
  return h;
}

void SignHelmDatagram(std::string& datagram, const std::string& password) {
  const auto len = static_cast<uint16_t>(datagram.size());
  // A get request with two plain entries has 36 + 3 + 3 = 42 bytes, so the field becomes 00 2A. It
  // is written before the digest, which covers it.
  datagram[6] = static_cast<char>(len >> 8);
  datagram[7] = static_cast<char>(len & 0xFF);
  // Clearing the field first lets a datagram that already carries a digest be signed again with
  // the right result.
  std::memset(datagram.data() + kHelmDigestOffset, 0, kMd5DigestSize);
  Md5DigestPair(reinterpret_cast<uint8_t*>(datagram.data() + kHelmDigestOffset), datagram.data(),
                datagram.size(), password.data(), password.size());
}

int EncodeVariable(uint8_t id8, uint8_t type, const std::string& value, std::string& out,
                   uint8_t product, uint16_t id16, size_t limit) {
  if (type < HelmType::bool8 || type > HelmType::displaystr) return HelmCode::BadValueType;
  // Encoded before out is touched, so a text that throws leaves no half-written entry.
  const std::string v = EncodeValue(type, value);
  const size_t head = product == 0 ? 1 : 4;
  // A uint16 takes 1 + 2 + 2 = 5 bytes in a plain entry and 4 + 2 + 2 = 8 in an extended one.
  const size_t size = head + 2 + v.size();
  // The length field counts the whole entry and is 16 bits wide.
  if (size > 0xFFFF || out.size() + size > limit) return HelmCode::BadPacket;
  AppendEntryHead(out, id8, product, id16);
  PutU16(out, static_cast<uint16_t>(size));
  out += v;
  return static_cast<int>(size);
}

int DecodeVariable(uint8_t id8, uint8_t type, std::string& value, const uint8_t* in, size_t avail,
                   uint8_t product, uint16_t id16) {
  const size_t head = product == 0 ? 1 : 4;
  if (avail < head) return HelmCode::BadVariableId;  // the entry is missing
  if (product == 0) {
    if (in[0] != id8) return HelmCode::BadVariableId;
  } else if (in[0] != 0xFF || in[1] != product || GetU16(in + 2) != id16) {
    return HelmCode::BadVariableId;
  }
  if (avail < head + 2) return HelmCode::BadPacket;
  const uint16_t lengthField = GetU16(in + head);
  // Replies count 3 bytes of overhead in both entry forms.
  if (lengthField < 3) return HelmCode::BadPacket;
  // The length field does not give the size of an extended reply entry. An extended uint16 arrives
  // with length 5, so n is 2, yet it occupies 4 + 2 + 2 = 8 bytes, and that is what is returned.
  const size_t n = lengthField - 3u;
  // The subtraction cannot wrap, since at least head + 2 bytes were found above.
  if (n > avail - head - 2) return HelmCode::BadPacket;
  const int width = FixedWidth(type);
  if (width < 0 || type == HelmType::none) return HelmCode::BadValueType;
  // This check keeps the unchecked reads in DecodeValue inside the entry.
  if (width > 0 && n != static_cast<size_t>(width)) return HelmCode::BadPacket;
  std::string text;
  if (!DecodeValue(type, in + head + 2, n, &text)) return HelmCode::BadPacket;
  value = std::move(text);
  return static_cast<int>(head + 2 + n);
}

int BuildPayload(const TvHELMVarList& list, uint8_t command, std::string& out) {
  return BuildPayloadT(list, command, out);
}

int BuildPayloadEx(const TvHELMVarListEx& list, uint8_t command, std::string& out) {
  return BuildPayloadT(list, command, out);
}

// The command is not used: a reply to a set is read by the same rules as a reply to a get.
int ParseReply(TvHELMVarList& list, uint8_t /*command*/, const uint8_t* in, size_t avail) {
  return ParseReplyT(list, in, avail);
}

int ParseReplyEx(TvHELMVarListEx& list, uint8_t /*command*/, const uint8_t* in, size_t avail) {
  return ParseReplyT(list, in, avail);
}

int HelmResultCode(uint8_t result) {
  // Masked here too, so a caller may pass the whole of byte 10. Results 7 to 15 end in
  // UnknownError.
  switch (result & 0x0F) {
    case 0:
      return HelmCode::Ok;
    case 1:
      return HelmCode::PasswordError;
    case 2:
      return HelmCode::NotDone;
    case 3:
      return HelmCode::BadCommand;
    case 4:
      return HelmCode::NoDowngradeRev1;
    case 5:
      return HelmCode::NoDowngradeDomain;
    case 6:
      return HelmCode::RadioOff;
    default:
      return HelmCode::UnknownError;
  }
}

int BuildHelmRequest(uint8_t command, uint8_t sequence, const HelmMac& mac,
                     const std::string& password, const TvHELMVarList& list, std::string* out) {
  return BuildRequestT(command, sequence, mac, password, list, out);
}

int BuildHelmRequestEx(uint8_t command, uint8_t sequence, const HelmMac& mac,
                       const std::string& password, const TvHELMVarListEx& list, std::string* out) {
  return BuildRequestT(command, sequence, mac, password, list, out);
}

bool ReadHelmHeader(const uint8_t* data, size_t size, HelmHeader* header) {
  // The size is tested first so that the comparison does not read past a short datagram. On
  // failure *header keeps its old contents.
  if (size < kHelmHeaderSize || std::memcmp(data, kHelmMagic, 4) != 0) return false;
  header->command = data[4];
  header->sequence = data[5];
  header->length = GetU16(data + 6);
  // Drops the fixed high half of the byte: 0x10 reads as result 0 and 0x11 as 1, which
  // HelmResultCode turns into PasswordError.
  header->result = data[10] & 0x0F;
  std::memcpy(header->mac.data(), data + kHelmMacOffset, 6);
  return true;
}
