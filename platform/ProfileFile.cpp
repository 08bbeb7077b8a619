/*
 * Edits ini text in place: the bytes are parsed into line offsets and single lines are spliced, so
 * no model of the file is ever written back. Get and Set parse the whole text again on each call,
 * which means no parsed line outlives a change to the bytes. The two free functions add files and
 * a cache: a read goes from stat to the cached text to Get, while a write drops the cache entry,
 * loads the file, applies Set and replaces the file. One mutex is held for the whole of either
 * call.
 */
#include "platform/ProfileFile.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/Paths.h"

namespace {

// '\n' is left out because lines are split on it. '\r' counts as blank, so a stray one at the edge
// of a name or value is trimmed away.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Bytes outside A to Z pass unchanged whatever the locale, so accented letters match only byte for
// byte.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

enum class LineKind { kOther, kSection, kKey };

// The views point into the bytes given to SplitLines, so a Line must not be used once those bytes
// change. One line's next is the following line's start: in "a=1\r\nb=2" the first line has start
// 0, end 3 and next 5.
struct Line {
  size_t start = 0;  // first byte of the line
  size_t end = 0;    // one past its last byte, before the line end
  size_t next = 0;   // first byte of the following line
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed; empty without '='
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    Line line;
    line.start = pos;
    size_t nl = bytes.find('\n', pos);
    line.next = nl == std::string_view::npos ? bytes.size() : nl + 1;
    line.end = nl == std::string_view::npos ? bytes.size() : nl;
    if (line.end > line.start && bytes[line.end - 1] == '\r') --line.end;
    std::string_view text = Trim(bytes.substr(line.start, line.end - line.start));
    if (!text.empty() && text.front() == '[') {
      line.kind = LineKind::kSection;
      std::string_view inner = text.substr(1);
      // Without a ']' close is npos and the whole rest of the line becomes the name. Text after
      // the ']' is ignored.
      size_t close = inner.find(']');
      line.name = Trim(inner.substr(0, close));
    } else if (!text.empty() && text.front() != ';') {
      line.kind = LineKind::kKey;
      size_t eq = text.find('=');
      line.name = Trim(text.substr(0, eq));
      if (eq != std::string_view::npos) line.value = Trim(text.substr(eq + 1));
    }
    lines.push_back(line);
    pos = line.next;
  }
  return lines;
}

// Index of the first header of that section, or -1.
long FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == LineKind::kSection && SameName(lines[i].name, section))
      return static_cast<long>(i);
  return -1;
}

// One past the last line of the section whose header is at index header.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
  size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != LineKind::kSection) ++i;
  return i;
}

// The size test keeps a lone quote character from counting as both ends of a pair. Only the outer
// pair goes, so ""a"" becomes "a".
std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// The first line break decides for the whole text, even when later ones differ. The test for index
// 0 avoids reading before the first byte.
std::string LineEndOf(std::string_view bytes) {
  size_t nl = bytes.find('\n');
  if (nl != std::string_view::npos && (nl == 0 || bytes[nl - 1] != '\r')) return "\n";
  return "\r\n";
}

std::string KeyLine(std::string_view name, std::string_view value) {
  std::string line;
  line.reserve(name.size() + 1 + value.size());
  line.append(name).append("=").append(value);
  return line;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Line breaks are looked for in the untrimmed texts, because Trim would hide a '\r' at an edge and
// the value is written untrimmed.
bool Acceptable(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view s = Trim(section), k = Trim(key);
  if (s.empty() || k.empty()) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  if (key.find('=') != std::string_view::npos) return false;
  return k.front() != '[' && k.front() != ';';
}

}  // namespace

std::optional<std::string> ProfileFile::Get(std::string_view section, std::string_view key) const {
  std::vector<Line> lines = SplitLines(bytes_);
  long header = FindSection(lines, Trim(section));
  if (header < 0) return std::nullopt;
  std::string_view k = Trim(key);
  size_t end = SectionEnd(lines, static_cast<size_t>(header));
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
    if (lines[i].kind == LineKind::kKey && SameName(lines[i].name, k))
      return Unquote(lines[i].value);
  return std::nullopt;
}

bool ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!Acceptable(section, key, value)) return false;
  section = Trim(section);
  key = Trim(key);
  const std::string eol = LineEndOf(bytes_);
  std::vector<Line> lines = SplitLines(bytes_);
  long header = FindSection(lines, section);
  if (header < 0) {
    std::string add;
    if (!bytes_.empty() && bytes_.back() != '\n') add += eol;
    if (!lines.empty() && !Trim(std::string_view(bytes_).substr(lines.back().start)).empty())
      add += eol;  // a blank line between the last section and the new one
    add.append("[").append(section).append("]").append(eol);
    add.append(KeyLine(key, value)).append(eol);
    bytes_ += add;
    return true;
  }
  size_t h = static_cast<size_t>(header);
  size_t end = SectionEnd(lines, h);
  size_t last = h;  // the last non-blank line of the section
  for (size_t i = h + 1; i < end; ++i) {
    const Line& l = lines[i];
    if (l.kind == LineKind::kKey && SameName(l.name, key)) {
      // KeyLine finishes its own copy before replace alters the bytes that l.name points into.
      // Stopping at l.end keeps the line end, but indentation, blanks around '=' and old quotes
      // go: "  Foo = '1'" set to 2 becomes "Foo=2".
      bytes_.replace(l.start, l.end - l.start, KeyLine(l.name, value));
      return true;
    }
    if (!Trim(std::string_view(bytes_).substr(l.start, l.end - l.start)).empty()) last = i;
  }
  const Line& after = lines[last];
  // In "[A]\nx=1\n\n[B]\n" a new y=2 for A goes in at byte 8, before the blank line. After a last
  // line that has no line end, the break comes first instead, and the file still ends without one.
  bool hasLineEnd = after.next > 0 && bytes_[after.next - 1] == '\n';
  std::string text;
  if (!hasLineEnd) text.append(eol);  // the file's last line, without a line end
  text.append(KeyLine(key, value));
  if (hasLineEnd) text.append(eol);
  bytes_.insert(after.next, text);
  return true;
}

namespace {

struct CachedFile {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime {};
  ProfileFile file;
};

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, CachedFile>& Cache() {
  static std::map<std::string, CachedFile> c;
  return c;
}

// The inode matters because a file replaced by a rename has a different one from the file it
// replaced, even when size and time are equal.
bool SameStat(const CachedFile& c, const struct stat& st) {
  return c.dev == st.st_dev && c.ino == st.st_ino && c.size == st.st_size &&
         c.mtime.tv_sec == st.st_mtim.tv_sec && c.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

}  // namespace

std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key) {
  std::lock_guard<std::mutex> lock(CacheMutex());
  auto& cache = Cache();
  struct stat st {};
  // Anything but a regular file counts as unreadable. The entry is dropped so that a vanished file
  // leaves no old text behind.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    cache.erase(path);
    return std::nullopt;
  }
  auto it = cache.find(path);
  if (it == cache.end() || !SameStat(it->second, st)) {
    std::string bytes;
    if (!ReadFile(path, &bytes)) {
      cache.erase(path);
      return std::nullopt;
    }
    // These values were taken before the bytes were read. If the file changes in between, the
    // entry carries the older stamp and the next call loads it again.
    CachedFile c;
    c.dev = st.st_dev;
    c.ino = st.st_ino;
    c.size = st.st_size;
    c.mtime = st.st_mtim;
    c.file = ProfileFile(std::move(bytes));
    it = cache.insert_or_assign(path, std::move(c)).first;
  }
  return it->second.file.Get(section, key);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  // Holding the lock from load to replace keeps two threads of this process from losing each
  // other's change. Other processes are not held off.
  std::lock_guard<std::mutex> lock(CacheMutex());
  Cache().erase(path);
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  std::string bytes;
  if (exists && !ReadFile(path, &bytes)) return false;
  ProfileFile file(std::move(bytes));
  if (!file.Set(section, key, value)) return false;
  return WriteFileAtomic(path, file.Bytes());
}
