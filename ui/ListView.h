#pragma once
// The list view in report style: columns with captions and widths (a width
// of 0 hides the column), rows of a caption and sub-items, small images,
// single or multiple selection, optional check boxes and a custom-draw hook.
#include <QIcon>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/ImageList.h"

class TListView;

class TListItem : public QTreeWidgetItem {
 public:
  // Deleting a row takes it out of its list first, while it is whole.
  ~TListItem() override;
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // Sub-item i is the text of column i + 1.
  std::vector<std::string> SubItems() const { return subItems_; }
  void SetSubItems(const std::vector<std::string>& items);
  int SubItemCount() const { return static_cast<int>(subItems_.size()); }
  std::string SubItem(int i) const;  // "" out of range
  // Replaces sub-item i; past the end the list grows with empty items.
  void SetSubItem(int i, const std::string& text);
  void AddSubItem(const std::string& text);
  void DeleteSubItem(int i);
  void ClearSubItems();
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);  // -1 shows none
  bool Selected() const { return isSelected(); }
  void SetSelected(bool on);
  bool Checked() const;
  void SetChecked(bool on);
  int Index() const;  // row number, -1 when not in a list
  TListView* ListView() const;
  void MakeVisible();
  void* Data = nullptr;  // the caller's own reference, not owned

 private:
  friend class TListView;
  TListItem() = default;
  void Show(int column);
  std::vector<std::string> subItems_;
  int imageIndex_ = -1;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// What a custom-draw handler may change for one cell.
struct TCustomDraw {
  QColor textColor;   // invalid: the default
  QColor background;  // invalid: the default
  bool bold = false;
};

class TListView : public QTreeWidget, public TControl {
 public:
  explicit TListView(QWidget* parent, const std::string& name = "");

  void AddColumn(const std::string& caption, int width);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  std::string ColumnCaption(int i) const;
  void SetColumnCaption(int i, const std::string& caption);  // past the end: added
  int ColumnWidth(int i) const;
  void SetColumnWidth(int i, int width);
  void ClearColumns();

  TListItem* AddItem();  // appended; the list owns it
  TListItem* InsertItem(int index);
  TListItem* Item(int index) const;  // null out of range
  int ItemCount() const { return topLevelItemCount(); }
  void DeleteItem(TListItem* item);
  void DeleteItem(int index);
  void Clear();

  void SetMultiSelect(bool on);
  bool MultiSelect() const;
  void SetRowSelect(bool on);
  void SetCheckBoxes(bool on);
  bool CheckBoxes() const { return checkBoxes_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  int SelCount() const;
  TListItem* Selected() const;  // the first selected row, or null
  std::vector<TListItem*> SelectedItems() const;
  void ClearSelection();
  TListItem* ItemFocused() const;
  // Moves the focus to the row (null: none); the selection stays as it is.
  void SetItemFocused(TListItem* item);
  TListItem* GetItemAt(int x, int y) const;  // viewport coordinates

  void SetSmallImages(const std::vector<QIcon>& images);
  // Uses the list's pictures as they are when drawn, so a picture replaced
  // later (form texts) shows at once.
  void SetSmallImages(TImageList* images);
  QIcon ImageFor(int index) const;
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;

  // The width in pixels that a cell of the column gives its text (the
  // column's width less the picture and the style's text margins), and
  // whether the cell's text as drawn is wider, so that the cell shows it
  // shortened; the pointer resting on such a cell shows the whole text.
  int CellTextRoom(TListItem* item, int column) const;
  bool CellTextCut(TListItem* item, int column) const;
  // The same for a column caption; a cut caption shows whole as a tip.
  int CaptionTextRoom(int column) const;
  bool CaptionTextCut(int column) const;

  // Row selected or deselected, by the user or by code.
  std::function<void(TControl* sender, TListItem* item, bool selected)> OnSelectItem;
  std::function<void(TControl* sender)> OnDblClick;
  std::function<void(TControl* sender, TMouseButton button, int x, int y)> OnMouseDown;
  std::function<void(TControl* sender, TListItem* item, int column, TCustomDraw& draw)>
      OnCustomDrawItem;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  friend class TListItem;
  friend class TListViewDelegate;
  void RefreshItem(TListItem* item);
  void RefreshCaptionTip(int column);
  void SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  struct Column {
    std::string caption;
    int width;
  };
  std::vector<Column> columns_;
  std::vector<QIcon> images_;
  QPointer<TImageList> imageList_;
  bool checkBoxes_ = false;
  bool readOnly_ = true;
  int removing_ = 0;  // rows going away report no selection change
};
