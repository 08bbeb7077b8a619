#pragma once
// The configuration form is built from tables: one row per control, in
// creation order (a parent before its children). A row names the control
// (its objectName, which is also its member's name where the form keeps
// one), its parent, its geometry and design state, and its event handlers
// by name; the names resolve through the form's one handler table.
//
// A row is written with designated initializers, so only what differs from
// the defaults is spelled out:
//   {CONTROL(Ed11aSSid), .parent = "GBox11aWireless", .bounds = {120, 42, 135, 21},
//    .onExit = "Ed11aSSidExit"},
//   {PLAIN(TLabel, "LbDTIM"), .parent = "...", .bounds = {...}, .caption = "DTIM"},
// CONTROL makes the control of the member's class and stores it in the
// member; PLAIN makes a control the form keeps no member for (labels,
// frames).
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/Controls.h"

class TConfig_KXR_3460;
struct ControlRow;

// Makes the row's control inside parent and returns it.
using MakeControl = TControl* (*)(TConfig_KXR_3460& form, QWidget* parent, const ControlRow& row);

// Design flags of a row.
enum ControlFlag : unsigned {
  kHidden = 1u << 0,    // own Visible flag off
  kDisabled = 1u << 1,  // own Enabled flag off
  kChecked = 1u << 2,   // check box or radio button checked
  kPassword = 1u << 3,  // edit shows '*' for every character
};

struct ControlBounds {
  int left = 0, top = 0, width = 0, height = 0;
};

struct ControlRow {
  MakeControl make = nullptr;
  const char* name = "";
  // objectName of the parent; "" is the form itself. A tab sheet's parent is
  // its page control.
  const char* parent = "";
  ControlBounds bounds{};  // ignored for tab sheets
  const char* caption = nullptr;
  const char* text = nullptr;     // design text of an edit
  const char* items = nullptr;    // comma-separated; empty pieces count
  const char* columns = nullptr;  // list-view columns, "Caption:width,..."; -1 the default width
  int tag = 0;
  int maxLength = 0;  // edits; bindings set their own
  unsigned flags = 0;
  // Handler names; each must be in the form's handler table.
  const char* onClick = nullptr;
  const char* onChange = nullptr;
  const char* onExit = nullptr;
  const char* onEnter = nullptr;
  const char* onKeyPress = nullptr;
  const char* onSelectItem = nullptr;
  const char* onMouseUp = nullptr;
};

namespace formlayout {

template <class T>
T* Create(QWidget* parent, const ControlRow& row) {
  if constexpr (std::is_same_v<T, TTabSheet>) {
    auto* pages = dynamic_cast<TPageControl*>(parent);
    return pages ? pages->AddPage(row.caption ? row.caption : "", row.name) : nullptr;
  } else {
    return new T(parent, row.name);
  }
}

template <class T>
TControl* MakePlain(TConfig_KXR_3460&, QWidget* parent, const ControlRow& row) {
  return Create<T>(parent, row);
}

template <auto Member>
TControl* MakeMember(TConfig_KXR_3460& form, QWidget* parent, const ControlRow& row) {
  using Pointer = std::remove_reference_t<decltype(form.*Member)>;
  using T = std::remove_pointer_t<Pointer>;
  T* control = Create<T>(parent, row);
  form.*Member = control;
  return control;
}

}  // namespace formlayout

#define CONTROL(member) .make = &formlayout::MakeMember<&TConfig_KXR_3460::member>, .name = #member
#define PLAIN(type, objectName) .make = &formlayout::MakePlain<type>, .name = objectName

// The design items of the control row of that name ({} for none).
std::vector<std::string> DesignItems(const std::string& name);

// The control rows of each page, in page index order (pages/*.cpp).
std::span<const ControlRow> GeneralPageControls();
std::span<const ControlRow> FileViewPageControls();
std::span<const ControlRow> WirelessPageControls();
std::span<const ControlRow> SecurityPageControls();
std::span<const ControlRow> FiltersPageControls();
std::span<const ControlRow> APModePageControls();
std::span<const ControlRow> DHCPPageControls();
std::span<const ControlRow> ConstPageControls();
std::span<const ControlRow> ClientInfoPageControls();
std::span<const ControlRow> SiteSurveyPageControls();
std::span<const ControlRow> RogueAPPageControls();
std::span<const ControlRow> LogPageControls();
std::span<const ControlRow> SNTPPageControls();
std::span<const ControlRow> MultiSSIDPageControls();
