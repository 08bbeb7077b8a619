#pragma once
// The saved device list ("deviceinfo.xml"): six texts per device, read and
// written with Qt's XML stream classes. The calls keep the shape the main
// window uses: open a document and read entries by number, or build a new
// document node by node and save it.
//
// Texts are byte strings. Each byte becomes the character of the same code
// (Latin-1), so every byte above 127 survives the UTF-8 file; a text holding
// a byte that XML 1.0 cannot carry (controls other than tab, or a CR or LF,
// which parsers normalise) is stored as hex digits with the attribute
// hex="1". The writer escapes '<', '&', '>' and '"'.
#include <string>
#include <vector>

// The six texts of one device, in file order.
struct DeviceListEntry {
  std::string Model;
  std::string Mac;
  std::string Ip;
  std::string Netmask;
  std::string Firmware;
  std::string Name;
};

class DeviceListXml {
 public:
  // Reads the document. Returns the number of device entries, 0 for a
  // missing file, and -1 when the file exists but is not a device list (or
  // cannot be read); LastError() then says why and no entry is kept.
  int OpenXMLDocument(const std::string& path);
  // The same for a document's bytes (no file).
  int ReadDocument(const std::string& bytes);
  // Entry 1 to the count of the last OpenXMLDocument; false out of range.
  bool GetDeviceValue(int entry, DeviceListEntry* out) const;
  // Ends the reading and forgets the entries.
  void XMLClose();

  // Starts a new, empty document.
  void BuildDocumentXML();
  // Appends one device entry, in call order.
  void CreateNode(const DeviceListEntry& entry);
  // Writes the document built since BuildDocumentXML to path, atomically
  // (a temporary file renamed over it, mode 0600). False when the file
  // could not be written; the previous file is then left as it was.
  bool XMLSave(const std::string& path);

  const std::string& LastError() const { return error_; }
  // The document as it would be saved.
  std::string DocumentBytes() const;

 private:
  std::vector<DeviceListEntry> read_;
  std::vector<DeviceListEntry> built_;
  std::string error_;
};
