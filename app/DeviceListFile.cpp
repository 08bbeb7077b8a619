// The saved device list: read at start-up (each device then pinged and
// probed), written at close.
#include <cstdio>

#include "app/Discovery.h"
#include "app/Main.h"
#include "common/Ping.h"
#include "common/TextUtil.h"
#include "platform/DeviceListXml.h"
#include "platform/Exception.h"
#include "platform/Guard.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"

const char* const kDeviceListFileName = "deviceinfo.xml";

namespace {

bool& LoadFailed() {
  static bool failed = false;
  return failed;
}

const char* const kSavedFields[6] = {"Model Name", "Mac Address", "IP Address",
                                     "Netmask",    "F/W Version", "Device Name"};

}  // namespace

bool DeviceListLoadFailed() { return LoadFailed(); }

// One folder, the program folder, holds the list for the load, the save and
// the deletion of an empty list.
void TMainForm::LoadDeviceList() {
  LoadFailed() = false;
  const std::string path = ExeDir + kDeviceListFileName;
  if (!FileExists(path)) return;
  DeviceListView->Clear();
  DeviceListXml xml;
  const int count = xml.OpenXMLDocument(path);
  if (count < 0) {
    // Kept as it is: the close neither replaces nor deletes it.
    LoadFailed() = true;
    LogMessage(this, std::string(kDeviceListFileName) + " not loaded: " + xml.LastError());
    return;
  }
  // Until every entry is in the list, the file counts as not loaded: a list
  // cut short by a failure must not replace the file at close.
  LoadFailed() = true;
  for (int i = 1; i <= count; ++i) {
    DeviceListEntry e;
    if (!xml.GetDeviceValue(i, &e)) {
      LogMessage(this, std::string(kDeviceListFileName) + " not loaded: entry " +
                           std::to_string(i) + " unreadable");
      xml.XMLClose();
      return;
    }
    // Acknowledgements name their device in upper-case hex and the row
    // search compares exactly: a hand-edited lower-case MAC is taken in
    // upper case, or its row would never be found.
    for (char& c : e.Mac) c = AsciiUpper(c);
    TListItem* row = DeviceListView->AddItem();
    row->SetImageIndex(0);
    row->SetSubItems({e.Model, e.Mac, e.Ip, e.Netmask, e.Firmware, e.Name});
    // Only an address is pinged: a saved text never becomes a name lookup.
    uint32_t addr = 0;
    if (!ParseIPv4(e.Ip, &addr) || !Ping(e.Ip)) row->SetImageIndex(1);
    GuardedCall([&] { ProbeDevice(this, e.Ip); });
  }
  xml.XMLClose();
  LoadFailed() = false;
}

void TMainForm::SaveDeviceList() {
  if (LoadFailed()) return;
  const std::string path = ExeDir + kDeviceListFileName;
  if (DeviceListView->ItemCount() == 0) {
    std::remove(path.c_str());  // a failure is ignored
    return;
  }
  DeviceListXml xml;
  xml.BuildDocumentXML();
  for (int i = 0; i < DeviceListView->ItemCount(); ++i) {
    const TListItem* row = DeviceListView->Item(i);
    DeviceListEntry e;
    std::string* fields[6] = {&e.Model, &e.Mac, &e.Ip, &e.Netmask, &e.Firmware, &e.Name};
    for (int f = 0; f < 6; ++f) *fields[f] = GetRowField(row, kSavedFields[f]);
    xml.CreateNode(e);
  }
  if (!xml.XMLSave(path)) throw Exception("The device list was not saved: " + xml.LastError());
}
