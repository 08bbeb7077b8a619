#include "common/FormTexts.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "common/Ini.h"
#include "common/TextUtil.h"
#include "platform/Paths.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

namespace {

// ---- Values

// atoi's reading (leading blanks, optional sign, digits up to the first other
// character), clamped to the int range instead of overflowing.
int ParseNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{INT_MAX} + 1) value = int64_t{INT_MAX} + 1;  // saturate, keep reading
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

bool ParseBool(std::string_view text) { return SameTextNoCase(text, "true"); }

std::vector<std::string> ParseList(std::string_view text) {
  std::vector<std::string> pieces;
  SplitText(text, ',', pieces);
  return pieces;
}

// The Windows font charsets by name; any other text is read as a number.
int ParseCharset(std::string_view text) {
  static const struct {
    const char* name;
    int value;
  } kCharsets[] = {
      {"ANSI", 0},       {"DEFAULT", 1},      {"SYMBOL", 2},    {"MAC", 77},
      {"SHIFTJIS", 128}, {"HANGEUL", 129},    {"JOHAB", 130},   {"GB2312", 134},
      {"BIG5", 136},     {"GREEK", 161},      {"TURKISH", 162}, {"VIETNAMESE", 163},
      {"HEBREW", 177},   {"ARABIC", 178},     {"BALTIC", 186},  {"RUSSIAN", 204},
      {"THAI", 222},     {"EASTEUROPE", 238}, {"OEM", 255},
  };
  for (const auto& c : kCharsets)
    if (SameTextNoCase(text, c.name)) return c.value;
  return ParseNumber(text);
}

// A Windows system colour index (COLOR_WINDOW, COLOR_BTNFACE, ...) as the
// nearest colour of the application's palette.
std::optional<QColor> SystemColor(int index) {
  static const struct {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  } kRoles[] = {
      {4, QPalette::Active, QPalette::Window},            // menu
      {5, QPalette::Active, QPalette::Base},              // window
      {7, QPalette::Active, QPalette::WindowText},        // menu text
      {8, QPalette::Active, QPalette::Text},              // window text
      {13, QPalette::Active, QPalette::Highlight},        // highlight
      {14, QPalette::Active, QPalette::HighlightedText},  // highlight text
      {15, QPalette::Active, QPalette::Button},           // button face
      {16, QPalette::Active, QPalette::Dark},             // button shadow
      {17, QPalette::Disabled, QPalette::Text},           // grey text
      {18, QPalette::Active, QPalette::ButtonText},       // button text
      {20, QPalette::Active, QPalette::Light},            // button highlight
      {21, QPalette::Active, QPalette::Shadow},           // 3D dark shadow
      {22, QPalette::Active, QPalette::Midlight},         // 3D light
      {23, QPalette::Active, QPalette::ToolTipText},      // info text
      {24, QPalette::Active, QPalette::ToolTipBase},      // info background
      {26, QPalette::Active, QPalette::Link},             // hot light
  };
  for (const auto& r : kRoles)
    if (r.index == index) return QApplication::palette().color(r.group, r.role);
  return std::nullopt;
}

// A Windows colour value: 0x00BBGGRR, or a system colour whose high byte is
// 0x80 (the Windows flag) or 0xFF (the form designer's).
std::optional<QColor> ParseColor(std::string_view text) {
  const auto value = static_cast<uint32_t>(ParseNumber(text));
  const uint32_t high = value >> 24;
  if (high == 0) return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  if (high == 0x80 || high == 0xFF) return SystemColor(static_cast<int>(value & 0xFF));
  return std::nullopt;
}

// ---- Component kinds

template <class T>
T* As(QObject* o) {
  return dynamic_cast<T*>(o);
}

template <class... T>
bool IsAny(QObject* o) {
  return ((dynamic_cast<T*>(o) != nullptr) || ...);
}

// The kinds whose background and font colours and charset can be set.
bool IsColoured(QObject* o) {
  return IsAny<TForm, TLabel, TCustomEdit, TMemo, TCheckBox, TRadioButton, TListBox, TComboBox,
               TGroupBox, TRadioGroup, TPanel, TListView, TStatusBar, TToolBar>(o);
}

bool HasCaption(QObject* o) {
  return IsAny<TMenuItem, TForm, TLabel, TButton, TRadioButton, TCheckBox, TGroupBox, TRadioGroup,
               TPanel, TSpeedButton, TTabSheet>(o);
}

// The components the walk reads keys for; other objects are only passed
// through on the way to the components beneath them.
bool IsComponent(QObject* o) { return IsAny<TControl, TMenuItem, TPopupMenu, TImageList>(o); }

// The names before '=' of every line of the file, trimmed and lower-cased:
// a superset of the key names the profile reader can find in it. Empty when
// the file cannot be read.
std::unordered_set<std::string> KeyNames(const std::string& path) {
  std::unordered_set<std::string> names;
  std::string bytes;
  if (!ReadFile(path, &bytes)) return names;
  std::vector<std::string> lines;
  SplitText(bytes, '\n', lines);
  for (const std::string& line : lines) {
    const std::string_view text = TrimView(line);
    names.insert(AsciiLowerCase(TrimView(text.substr(0, text.find('=')))));
  }
  return names;
}

// ---- One walk

class Walk {
 public:
  Walk(const std::string& iniPath, std::string section, const std::string& pictureFolder,
       std::vector<std::string>* notes)
      : ini_(iniPath),
        section_(std::move(section)),
        folder_(PictureFolder(pictureFolder)),
        notes_(notes),
        names_(KeyNames(iniPath)) {}

  void Application(TApplication& app);
  void Tree(QObject* object);

 private:
  struct Key {
    std::string name;   // component name and word
    std::string value;  // trimmed, never empty
  };
  using Apply = void (Walk::*)(QObject*, const Key&);
  struct Word {
    const char* word;
    Apply apply;
  };
  static const Word kWords[];

  void Component(QObject* object, const std::string& name);
  std::string Read(const std::string& key) const;
  static std::string PictureFolder(const std::string& folder);
  std::string PicturePath(const std::string& file) const;
  std::optional<QImage> ReadPicture(const Key& key);
  void Note(const Key& key, const std::string& what);

  void Left(QObject* o, const Key& k);
  void Top(QObject* o, const Key& k);
  void Width(QObject* o, const Key& k);
  void Height(QObject* o, const Key& k);
  void Color(QObject* o, const Key& k);
  void FontCharset(QObject* o, const Key& k);
  void FontColor(QObject* o, const Key& k);
  void Visible(QObject* o, const Key& k);
  void TabVisible(QObject* o, const Key& k);
  void Enabled(QObject* o, const Key& k);
  void Checked(QObject* o, const Key& k);
  void Caption(QObject* o, const Key& k);
  void Captions(QObject* o, const Key& k);
  void ItemIndex(QObject* o, const Key& k);
  void Hint(QObject* o, const Key& k);
  void Text(QObject* o, const Key& k);
  void Icon(QObject* o, const Key& k);
  void Picture(QObject* o, const Key& k);
  void Pictures(QObject* o, const Key& k);

  TvIni ini_;
  std::string section_;
  std::string folder_;  // ends in '/'
  std::vector<std::string>* notes_;
  // Every key name of the file, lower-cased: a form has hundreds of
  // components and twenty words each, and most of those keys are absent.
  std::unordered_set<std::string> names_;
};

const Walk::Word Walk::kWords[] = {
    {".Left", &Walk::Left},
    {".Top", &Walk::Top},
    {".Width", &Walk::Width},
    {".Height", &Walk::Height},
    {".Color", &Walk::Color},
    {".FontCharset", &Walk::FontCharset},
    {".FontColor", &Walk::FontColor},
    {".Visible", &Walk::Visible},
    {".TabVisible", &Walk::TabVisible},
    {".Enabled", &Walk::Enabled},
    {".Checked", &Walk::Checked},
    // ".Title" belongs to the application alone (Walk::Application).
    {".Caption", &Walk::Caption},
    {".Captions", &Walk::Captions},
    {".ItemIndex", &Walk::ItemIndex},
    {".Hint", &Walk::Hint},
    {".Text", &Walk::Text},
    {".Icon", &Walk::Icon},
    {".Picture", &Walk::Picture},
    {".Pictures", &Walk::Pictures},
};

std::string Walk::PictureFolder(const std::string& folder) {
  std::string f = ToNativePath(folder);
  if (f.empty() || f.back() != '/') f += '/';
  return f;
}

std::string Walk::PicturePath(const std::string& file) const {
  return folder_ + ToNativePath(file);
}

void Walk::Note(const Key& key, const std::string& what) {
  if (notes_) notes_->push_back("[" + section_ + "] " + key.name + ": " + what);
}

// The file named by the key's value in the picture folder; a file that is
// missing or unreadable gives a note and nothing.
std::optional<QImage> Walk::ReadPicture(const Key& key) {
  const std::string path = PicturePath(key.value);
  // The path's bytes as the file system spells them, not re-encoded.
  QImageReader reader(QFile::decodeName(QByteArray::fromStdString(path)));
  QImage image = reader.read();
  if (image.isNull()) {
    Note(key, "\"" + path + "\" cannot be loaded; the picture stays as it was.");
    return std::nullopt;
  }
  return image;
}

// The key's trimmed value in the section; empty when absent or empty.
std::string Walk::Read(const std::string& key) const {
  if (names_.count(AsciiLowerCase(TrimView(key))) == 0) return "";
  return ini_.ReadString(section_, key, "");
}

void Walk::Application(TApplication& app) {
  const std::string name = app.Name();
  const Key title{name + ".Title", Read(name + ".Title")};
  if (!title.value.empty()) app.SetTitle(title.value);
  const Key icon{name + ".Icon", Read(name + ".Icon")};
  if (!icon.value.empty()) {
    if (std::optional<QImage> image = ReadPicture(icon))
      app.SetIcon(QIcon(QPixmap::fromImage(*image)));
  }
}

void Walk::Tree(QObject* object) {
  if (IsComponent(object)) Component(object, FromQt(object->objectName()));
  // Taken after the component's own keys: a list that rebuilt its children
  // (a radio group's buttons) is walked as it is now.
  std::vector<QPointer<QObject>> children;
  for (QObject* child : object->children()) children.emplace_back(child);
  for (const QPointer<QObject>& child : children)
    if (child) Tree(child);
}

void Walk::Component(QObject* object, const std::string& name) {
  QPointer<QObject> alive(object);
  for (const Word& w : kWords) {
    Key key{name + w.word, ""};
    key.value = Read(key.name);
    if (key.value.empty()) continue;
    (this->*w.apply)(object, key);
    if (!alive) return;  // a handler run by a setter deleted it
  }
}

// ---- Geometry

// A window built with a fixed size keeps a fixed size, the new one.
void SetSize(TControl* c, int width, int height) {
  QWidget* w = c->Widget();
  if (w->isWindow() && w->minimumSize() == w->maximumSize())
    w->setFixedSize(std::max(width, 0), std::max(height, 0));
  c->SetBounds(c->Left(), c->Top(), width, height);
}

void Walk::Left(QObject* o, const Key& k) {
  if (auto* c = As<TControl>(o)) c->SetLeft(ParseNumber(k.value));
}

void Walk::Top(QObject* o, const Key& k) {
  if (auto* c = As<TControl>(o)) c->SetTop(ParseNumber(k.value));
}

void Walk::Width(QObject* o, const Key& k) {
  if (auto* c = As<TControl>(o)) SetSize(c, ParseNumber(k.value), c->Height());
}

void Walk::Height(QObject* o, const Key& k) {
  if (auto* c = As<TControl>(o)) SetSize(c, c->Width(), ParseNumber(k.value));
}

// ---- Colours and font

void Walk::Color(QObject* o, const Key& k) {
  if (!IsColoured(o)) return;
  if (std::optional<QColor> color = ParseColor(k.value))
    As<TControl>(o)->SetColor(*color);
  else
    Note(k, "\"" + k.value + "\" is no colour; the colour stays as it was.");
}

void Walk::FontCharset(QObject* o, const Key& k) {
  if (IsColoured(o)) As<TControl>(o)->SetFontCharset(ParseCharset(k.value));
}

void Walk::FontColor(QObject* o, const Key& k) {
  if (!IsColoured(o)) return;
  if (std::optional<QColor> color = ParseColor(k.value))
    As<TControl>(o)->SetFontColor(*color);
  else
    Note(k, "\"" + k.value + "\" is no colour; the colour stays as it was.");
}

// ---- Flags

void Walk::Visible(QObject* o, const Key& k) {
  if (auto* m = As<TMenuItem>(o)) m->SetVisible(ParseBool(k.value));
  if (auto* c = As<TControl>(o)) c->SetVisible(ParseBool(k.value));
}

void Walk::TabVisible(QObject* o, const Key& k) {
  if (auto* t = As<TTabSheet>(o)) t->SetTabVisible(ParseBool(k.value));
}

void Walk::Enabled(QObject* o, const Key& k) {
  if (auto* m = As<TMenuItem>(o)) m->SetEnabled(ParseBool(k.value));
  if (auto* c = As<TControl>(o)) c->SetEnabled(ParseBool(k.value));
}

void Walk::Checked(QObject* o, const Key& k) {
  const bool on = ParseBool(k.value);
  if (auto* m = As<TMenuItem>(o)) m->SetChecked(on);
  if (auto* b = As<TCheckBox>(o)) b->SetChecked(on);
  if (auto* r = As<TRadioButton>(o)) r->SetChecked(on);
}

// ---- Texts

void Walk::Caption(QObject* o, const Key& k) {
  if (!HasCaption(o)) return;
  if (auto* m = As<TMenuItem>(o))
    m->SetCaption(k.value);
  else
    As<TControl>(o)->SetCaption(k.value);
}

// Piece i replaces item i, or is appended past the end; items beyond the
// last piece stay.
template <class List>
void ReplaceItems(List* list, const std::vector<std::string>& pieces) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index < list->Count())
      list->SetItem(index, pieces[i]);
    else
      list->AddItem(pieces[i]);
  }
}

void Walk::Captions(QObject* o, const Key& k) {
  const std::vector<std::string> pieces = ParseList(k.value);
  if (auto* l = As<TListBox>(o)) ReplaceItems(l, pieces);
  if (auto* c = As<TComboBox>(o)) ReplaceItems(c, pieces);
  if (auto* r = As<TRadioGroup>(o)) ReplaceItems(r, pieces);
  if (auto* v = As<TListView>(o)) {
    for (size_t i = 0; i < pieces.size(); ++i)
      v->SetColumnCaption(static_cast<int>(i), pieces[i]);  // past the last: added
  }
  if (auto* s = As<TStatusBar>(o); s && !s->SimplePanel()) {
    for (size_t i = 0; i < pieces.size(); ++i)
      s->SetPanelText(static_cast<int>(i), pieces[i]);  // past the last: ignored
  }
}

void Walk::ItemIndex(QObject* o, const Key& k) {
  const int index = ParseNumber(k.value);
  if (auto* l = As<TListBox>(o)) l->SetItemIndex(index);
  if (auto* c = As<TComboBox>(o)) c->SetItemIndex(index);
  if (auto* r = As<TRadioGroup>(o)) r->SetItemIndex(index);
}

void Walk::Hint(QObject* o, const Key& k) {
  if (auto* m = As<TMenuItem>(o)) m->SetHint(k.value);
  if (auto* c = As<TControl>(o)) c->SetHint(k.value);
}

void Walk::Text(QObject* o, const Key& k) {
  if (auto* e = As<TCustomEdit>(o)) e->SetText(k.value);
  if (auto* s = As<TStatusBar>(o); s && s->SimplePanel()) s->SetSimpleText(k.value);
}

// ---- Pictures

void Walk::Icon(QObject* o, const Key& k) {
  auto* form = As<TForm>(o);
  if (form == nullptr) return;
  if (std::optional<QImage> image = ReadPicture(k))
    form->SetIcon(QIcon(QPixmap::fromImage(*image)));
}

void Walk::Picture(QObject* o, const Key& k) {
  auto* image = As<TImage>(o);
  if (image == nullptr) return;
  if (std::optional<QImage> picture = ReadPicture(k))
    image->SetPicture(QPixmap::fromImage(*picture));
}

// Piece i replaces image i. An empty piece leaves its image; pieces past the
// list's last image have no place and are skipped with a note.
void Walk::Pictures(QObject* o, const Key& k) {
  auto* list = As<TImageList>(o);
  if (list == nullptr) return;
  const std::vector<std::string> pieces = ParseList(k.value);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index >= list->Count()) {
      Note(k, std::to_string(pieces.size() - i) + " name(s) past the list's " +
                  std::to_string(list->Count()) + " images are skipped.");
      return;
    }
    const std::string file = Trim(pieces[i]);
    if (file.empty()) continue;
    if (std::optional<QImage> image = ReadPicture(Key{k.name, file}))
      list->Replace(index, QPixmap::fromImage(*image));
  }
}

}  // namespace

void LoadFormTexts(QObject* root, const std::string& iniPath, const std::string& section,
                   const std::string& pictureFolder, std::vector<std::string>* notes) {
  if (root == nullptr) return;
  Walk(iniPath, section, pictureFolder, notes).Tree(root);
}

void LoadFormTexts(TApplication& application, const std::string& iniPath,
                   const std::string& section, const std::string& pictureFolder,
                   std::vector<std::string>* notes) {
  Walk walk(iniPath, section, pictureFolder, notes);
  walk.Application(application);
  // The forms the application owns: top-level forms without an owner. Each
  // form's keys touch only its own tree, so their order does not matter.
  std::vector<QPointer<QObject>> forms;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<TForm*>(w) != nullptr && w->parent() == nullptr) forms.emplace_back(w);
  for (const QPointer<QObject>& form : forms)
    if (form) walk.Tree(form);
}
