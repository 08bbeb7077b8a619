#pragma once
// HELM variable lists: the variables of one request in wire order, each with
// its value as text. Lists are built from the static tables below; plain
// lists carry 8-bit identifiers, extended ("Ex") lists a product byte and a
// 16-bit identifier.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TvOptionList;

// ---- Static table rows. A table ends with a row whose Name is null. ----

struct _HELMResponseVar_s {
  uint8_t Id;
  const char* Name;
  uint8_t Type;
  TvOptionList* Options;
  const char* Value;  // default text or null
};

struct _HELMResponseVarEx_s {
  uint8_t Product;
  uint16_t Id;
  const char* Name;
  uint8_t Type;
  TvOptionList* Options;
  const char* Value;
};

struct _HELMVar_s {
  uint8_t Id;
  const char* Name;
  uint8_t Type;
  uint8_t Access;
  TvOptionList* Options;
  const _HELMResponseVar_s* SubVars;  // the rows of the sub-variables, or null
  const char* Value;
};

struct _HELMVarEx_s {
  uint8_t Product;  // 0: travels as a plain entry with the low byte of Id
  uint16_t Id;
  const char* Name;
  uint8_t Type;
  uint8_t Access;
  TvOptionList* Options;
  const _HELMResponseVarEx_s* SubVars;
  const char* Value;
};

int CountVarItems(const _HELMVar_s* table);
int CountVarExItems(const _HELMVarEx_s* table);
int CountResponseVarItems(const _HELMResponseVar_s* table);
int CountResponseVarExItems(const _HELMResponseVarEx_s* table);

// ---- List items: each owns its name, sub-variables and value. ----

struct TvHELMResponseVar {
  uint8_t Id = 0;
  std::string Name;
  uint8_t Type = 0;
  TvOptionList* Options = nullptr;  // shared, never owned
  std::string Value;
};

struct TvHELMResponseVarEx {
  uint8_t Product = 0;
  uint16_t Id = 0;
  std::string Name;
  uint8_t Type = 0;
  TvOptionList* Options = nullptr;
  std::string Value;
};

// The ordered sub-variables that make up one variable's reply.
template <class T, class Row>
class TvHELMResponseListT {
 public:
  TvHELMResponseListT() = default;
  explicit TvHELMResponseListT(const Row* table) { Append(table); }
  TvHELMResponseListT(const TvHELMResponseListT& other) = default;
  TvHELMResponseListT& operator=(const TvHELMResponseListT& other) = default;

  void Append(const Row* table);
  void Assign(const TvHELMResponseListT& other) { *this = other; }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // Null for an index outside 0..Count()-1.
  T* Item(int index) {
    return index >= 0 && index < Count() ? &items_[static_cast<size_t>(index)] : nullptr;
  }
  const T* Item(int index) const {
    return index >= 0 && index < Count() ? &items_[static_cast<size_t>(index)] : nullptr;
  }

 private:
  std::vector<T> items_;
};

using TvHELMResponseVarList = TvHELMResponseListT<TvHELMResponseVar, _HELMResponseVar_s>;
using TvHELMResponseVarListEx = TvHELMResponseListT<TvHELMResponseVarEx, _HELMResponseVarEx_s>;

struct TvHELMVar {
  uint8_t Id = 0;
  std::string Name;
  uint8_t Type = 0;
  uint8_t Access = 0;
  TvOptionList* Options = nullptr;
  std::unique_ptr<TvHELMResponseVarList> SubVars;  // null when the variable has none
  std::string Value;

  TvHELMVar() = default;
  TvHELMVar(const TvHELMVar& o);
  TvHELMVar& operator=(const TvHELMVar& o);
  TvHELMVar(TvHELMVar&&) = default;
  TvHELMVar& operator=(TvHELMVar&&) = default;
};

struct TvHELMVarEx {
  uint8_t Product = 0;
  uint16_t Id = 0;
  std::string Name;
  uint8_t Type = 0;
  uint8_t Access = 0;
  TvOptionList* Options = nullptr;
  std::unique_ptr<TvHELMResponseVarListEx> SubVars;
  std::string Value;

  TvHELMVarEx() = default;
  TvHELMVarEx(const TvHELMVarEx& o);
  TvHELMVarEx& operator=(const TvHELMVarEx& o);
  TvHELMVarEx(TvHELMVarEx&&) = default;
  TvHELMVarEx& operator=(TvHELMVarEx&&) = default;
};

// The items of one variable list in wire order. Each item is held on its own
// so that pointers from Item() stay valid across Append; copies are deep.
// There are no moves: moving a list copies it, which keeps the Name rule of
// TvHELMVarList below for temporaries as well.
template <class T, class Row>
class TvHELMVarListT {
 public:
  TvHELMVarListT() = default;
  explicit TvHELMVarListT(const Row* table) { Append(table); }
  TvHELMVarListT(const TvHELMVarListT& other) { Assign(other); }
  TvHELMVarListT& operator=(const TvHELMVarListT& other) {
    Assign(other);
    return *this;
  }

  // Appends one new item per table row, after the items already present.
  void Append(const Row* table);
  void Assign(const TvHELMVarListT& other);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // Null for an index outside 0..Count()-1. Pointers stay valid across Append.
  T* Item(int index) {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
  }
  const T* Item(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
  }
  // The number of values a reply carries: per item the count of its
  // sub-variables, else 1 if it is readable, else 0.
  int ReadableValueCount() const;

 private:
  std::vector<std::unique_ptr<T>> items_;
};

// A plain variable list. Assignment copies the items deeply and keeps the
// target's own Name; a copy-constructed list has an empty Name.
class TvHELMVarList : public TvHELMVarListT<TvHELMVar, _HELMVar_s> {
 public:
  std::string Name;

  TvHELMVarList() = default;
  explicit TvHELMVarList(const _HELMVar_s* table) : TvHELMVarListT(table) {}
  TvHELMVarList(const TvHELMVarList& other) : TvHELMVarListT(other) {}
  TvHELMVarList& operator=(const TvHELMVarList& other) {
    TvHELMVarListT::operator=(other);
    return *this;
  }
};

// An extended variable list (no Name).
class TvHELMVarListEx : public TvHELMVarListT<TvHELMVarEx, _HELMVarEx_s> {
 public:
  TvHELMVarListEx() = default;
  explicit TvHELMVarListEx(const _HELMVarEx_s* table) : TvHELMVarListT(table) {}
};

// ---- The request tables. ----

extern const _HELMResponseVar_s DiscoveryResponseVars[];
extern const _HELMVar_s DiscoveryVars[];
extern const _HELMVar_s VersionVars[];
extern const _HELMVar_s SetIpVars[];
extern const _HELMVar_s TftpTransferVars[];
extern const _HELMVar_s ActionVars[];

extern const _HELMVarEx_s RogueDetectVars[];
extern const _HELMVarEx_s SystemLogVars[];
extern const _HELMVarEx_s DeleteSystemLogVars[];
extern const _HELMVarEx_s RogueSettingVars[];
extern const _HELMVarEx_s AddRogueApVars[];
extern const _HELMVarEx_s DeleteRogueApVars[];
extern const _HELMVarEx_s DeleteApListVars[];
extern const _HELMVarEx_s SntpVars[];
extern const _HELMVarEx_s WdsInfoVars[];
extern const _HELMVarEx_s WdsSiteSurveyVars[];
extern const _HELMVarEx_s SntpListVars[];

// The discovery reply's sub-variables as one list, built on first use and
// kept for the whole run.
const TvHELMResponseVarList& DiscoveryResponseList();
