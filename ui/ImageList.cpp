/*
 * Keeps pictures in a vector addressed by index, where writing to a bad index throws and reading
 * one gives a null picture.
 */
#include "ui/ImageList.h"

#include "platform/Exception.h"
#include "ui/Control.h"

// ---- TImageList

TImageList::TImageList(QObject* owner, const std::string& name) : QObject(owner) {
  setObjectName(ToQt(name));
}

std::string TImageList::Name() const { return FromQt(objectName()); }

void TImageList::Add(const QPixmap& image) { images_.push_back(image); }

void TImageList::Replace(int index, const QPixmap& image) {
  if (index < 0 || index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  images_[static_cast<size_t>(index)] = image;
}

QPixmap TImageList::Image(int index) const {
  return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)] : QPixmap();
}

// The icons are made from the pictures as they stand now; a later Replace does not reach them.
std::vector<QIcon> TImageList::Icons() const {
  std::vector<QIcon> out;
  for (const QPixmap& p : images_) out.emplace_back(p);
  return out;
}
