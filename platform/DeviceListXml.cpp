/*
 * Turns device entries into XML and back, keeping each text byte for byte. Reading makes two
 * passes over the same bytes: the first refuses document types and unresolved entities, the second
 * collects the entries. These replace the stored list only when the whole document has been read
 * without error. Building uses a list of its own, so a new document can be put together while the
 * read entries are still in use. Both directions take the element names and the struct fields from
 * two tables in the same order.
 */
#include "platform/DeviceListXml.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/Paths.h"

namespace {

constexpr const char* kRootElement = "DeviceList";
constexpr const char* kDeviceElement = "Device";
constexpr const char* kHexAttribute = "hex";

// Element names of the six texts, in file order.
constexpr const char* kFieldElements[6] = {"ModelName", "MacAddress",      "IPAddress",
                                           "Netmask",   "FirmwareVersion", "DeviceName"};

// A template so that the reader gets pointers it can write through and the writer, with a const
// entry, gets const ones. The order must match kFieldElements, and i must be 0 to 5.
template <class Entry>
auto* Field(Entry* e, int i) {
  decltype(&e->Model) fields[6] = {&e->Model, &e->Mac, &e->Ip, &e->Netmask, &e->Firmware, &e->Name};
  return fields[i];
}

// XML 1.0 characters (section 2.2) that also survive end-of-line handling
// (section 2.11) unchanged: tab and everything from blank upwards.
bool NeedsHex(const std::string& text) {
  // The unsigned type matters: as signed char, bytes above 127 would be negative and count as
  // controls.
  for (unsigned char c : text) {
    if (c < 0x20 && c != '\t') return true;
  }
  return false;
}

QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

// Checks the digits first because QByteArray::fromHex skips characters that are not hex instead of
// failing. An empty text is valid and gives an empty string; on failure out is left alone.
bool DecodeHex(const QString& text, std::string* out) {
  const QByteArray digits = text.toLatin1();
  if (digits.size() % 2 != 0) return false;
  for (char c : digits) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex) return false;
  }
  *out = QByteArray::fromHex(digits).toStdString();
  return true;
}

int FieldIndex(QStringView name) {
  for (int i = 0; i < 6; ++i) {
    if (name == QLatin1String(kFieldElements[i])) return i;
  }
  return -1;
}

// One <Device> element; the reader stands on its start.
bool ReadDevice(QXmlStreamReader& xml, DeviceListEntry* entry, std::string* error) {
  // Ends at the closing tag of the device or on an XML error, which is why the return below asks
  // hasError. A field that is absent stays empty, and a repeated one overwrites the earlier text.
  while (xml.readNextStartElement()) {
    const int i = FieldIndex(xml.name());
    if (i < 0) {
      // Steps over the whole unknown element, children included, so the next read finds its
      // sibling.
      xml.skipCurrentElement();
      continue;
    }
    // The attribute must be read before readElementText, which moves the reader on to the end tag.
    const bool hex = xml.attributes().value(QLatin1String(kHexAttribute)) == QLatin1String("1");
    const QString text = xml.readElementText();
    if (xml.hasError()) return false;
    if (!hex) {
      *Field(entry, i) = Bytes(text);
    } else if (!DecodeHex(text, Field(entry, i))) {
      *error = "bad hex text in " + std::string(kFieldElements[i]);
      return false;
    }
  }
  return !xml.hasError();
}

}  // namespace

int DeviceListXml::OpenXMLDocument(const std::string& path) {
  read_.clear();
  error_.clear();
  // A missing file gives 0 with an empty LastError, the same result as a list without devices.
  if (!FileExists(path)) return 0;
  std::string bytes;
  if (!ReadFile(path, &bytes)) {
    error_ = "cannot read " + path;
    return -1;
  }
  return ReadDocument(bytes);
}

namespace {

// A document type declaration could define entities whose text the reader
// drops or expands, and an entity reference the reader does not resolve is
// silently lost: the saved list would then not hold what the file holds.
// Only the five predefined entities and character references are taken.
std::string RefusedConstruct(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  // A syntax error also ends this loop and gives an empty result; the second pass meets the same
  // error and reports it with its line.
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::DTD:
        return "a document type declaration is not accepted";
      case QXmlStreamReader::EntityReference:
        return "unknown entity &" + xml.name().toString().toStdString() + ";";
      default:
        break;
    }
  }
  return std::string();
}

}  // namespace

int DeviceListXml::ReadDocument(const std::string& bytes) {
  read_.clear();
  error_.clear();
  const QByteArray data = QByteArray::fromStdString(bytes);
  if (std::string refused = RefusedConstruct(data); !refused.empty()) {
    error_ = refused;
    return -1;
  }
  QXmlStreamReader xml(data);
  std::vector<DeviceListEntry> entries;
  if (!xml.readNextStartElement() || xml.name() != QLatin1String(kRootElement)) {
    error_ = xml.hasError() ? xml.errorString().toStdString() : "not a device list";
    return -1;
  }
  while (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String(kDeviceElement)) {
      xml.skipCurrentElement();
      continue;
    }
    DeviceListEntry entry;
    // After an XML error error_ is still empty here and is filled in below; after bad hex text it
    // is already set and is kept.
    if (!ReadDevice(xml, &entry, &error_)) break;
    entries.push_back(std::move(entry));
  }
  // Read to the end so that anything after the root element is checked too.
  while (error_.empty() && !xml.atEnd()) xml.readNext();
  if (error_.empty() && xml.hasError()) error_ = xml.errorString().toStdString();
  if (!error_.empty()) {
    error_ += " (line " + std::to_string(xml.lineNumber()) + ")";
    return -1;
  }
  // Reached only without an error, so a failed read leaves the list empty and not half filled.
  read_ = std::move(entries);
  return static_cast<int>(read_.size());
}

bool DeviceListXml::GetDeviceValue(int entry, DeviceListEntry* out) const {
  // Entries count from 1: entry 1 is read_[0], and 0 is out of range.
  if (entry < 1 || entry > static_cast<int>(read_.size())) return false;
  *out = read_[static_cast<size_t>(entry - 1)];
  return true;
}

// Leaves the document being built and the last error as they are.
void DeviceListXml::XMLClose() { read_.clear(); }

void DeviceListXml::BuildDocumentXML() { built_.clear(); }

void DeviceListXml::CreateNode(const DeviceListEntry& entry) { built_.push_back(entry); }

std::string DeviceListXml::DocumentBytes() const {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QLatin1String(kRootElement));
  for (const DeviceListEntry& e : built_) {
    xml.writeStartElement(QLatin1String(kDeviceElement));
    // All six elements are written, empty texts included.
    for (int i = 0; i < 6; ++i) {
      const std::string& text = *Field(&e, i);
      xml.writeStartElement(QLatin1String(kFieldElements[i]));
      // The bytes "A" and LF become hex="1" with the text 410a, which DecodeHex turns back into
      // the same two bytes.
      if (NeedsHex(text)) {
        xml.writeAttribute(QLatin1String(kHexAttribute), QLatin1String("1"));
        xml.writeCharacters(QString::fromLatin1(QByteArray::fromStdString(text).toHex()));
      } else {
        xml.writeCharacters(Latin1(text));
      }
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return out.toStdString();
}

// The built entries stay after a save, so it can be repeated after a failure or with another path.
bool DeviceListXml::XMLSave(const std::string& path) {
  error_.clear();
  if (!WriteFileAtomic(path, DocumentBytes())) {
    error_ = "cannot write " + path;
    return false;
  }
  return true;
}
