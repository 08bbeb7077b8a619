#pragma once
// A named list of pictures (small images of list views, button glyphs);
// a component found by name like a control, so form texts can replace its
// pictures.
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <string>
#include <vector>

// A named list of pictures (small images of list views, button glyphs).
class TImageList : public QObject {
 public:
  explicit TImageList(QObject* owner, const std::string& name = "");
  std::string Name() const;
  int Count() const { return static_cast<int>(images_.size()); }
  void Add(const QPixmap& image);
  // Replaces image i; throws Exception when i is out of range.
  void Replace(int index, const QPixmap& image);
  QPixmap Image(int index) const;  // null out of range
  std::vector<QIcon> Icons() const;

 private:
  std::vector<QPixmap> images_;
};
