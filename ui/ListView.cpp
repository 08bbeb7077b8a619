/*
 * Builds a report-style list on QTreeWidget: rows are top-level items whose sub-item strings live
 * in the row and are copied into the cell texts by Show. Captions and widths are kept in columns_
 * beside the header's own, and bounds checks go by columns_. Painting and measuring share one
 * path, in which the delegate fills a style option, takes the picture from ImageFor and runs
 * OnCustomDrawItem, so both see the same text and font. Selection changes arrive from Qt's
 * selection model in SelectionChanged, which stays silent while removing_ is above zero.
 */
#include "ui/ListView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "ui/Palette.h"

// ---- TListItem

TListItem::~TListItem() {
  if (TListView* lv = ListView()) {
    // Taking out a selected row changes the selection; the raised counter keeps SelectionChanged
    // from handing a handler the row that is being destroyed.
    ++lv->removing_;
    lv->takeTopLevelItem(lv->indexOfTopLevelItem(this));
    --lv->removing_;
  }
}

std::string TListItem::Caption() const { return FromQt(text(0)); }
void TListItem::SetCaption(const std::string& caption) { setText(0, ToQt(caption)); }

// Copies one sub-item into its cell: column 3 shows sub-item 2. A column without a sub-item gets
// an empty text, which is how callers wipe cells that are no longer used.
void TListItem::Show(int column) {
  const size_t sub = static_cast<size_t>(column - 1);
  setText(column, sub < subItems_.size() ? ToQt(subItems_[sub]) : QString());
}

void TListItem::SetSubItems(const std::vector<std::string>& items) {
  const size_t old = subItems_.size();
  subItems_ = items;
  // Runs over the longer of the two lists so that leftover cells are wiped: going from 3 sub-items
  // to 1 rewrites columns 1 to 3 and leaves 2 and 3 empty.
  const size_t n = std::max(old, items.size());
  for (size_t i = 0; i < n; ++i) Show(static_cast<int>(i) + 1);
}

std::string TListItem::SubItem(int i) const {
  return i >= 0 && i < SubItemCount() ? subItems_[static_cast<size_t>(i)] : std::string();
}

void TListItem::SetSubItem(int i, const std::string& text) {
  if (i < 0) return;
  // Setting sub-item 4 of a row that has 2 grows the list to 5; sub-items 2 and 3 are empty, so
  // only column 5 needs to be shown.
  if (i >= SubItemCount()) subItems_.resize(static_cast<size_t>(i) + 1);
  subItems_[static_cast<size_t>(i)] = text;
  Show(i + 1);
}

void TListItem::AddSubItem(const std::string& text) {
  subItems_.push_back(text);
  Show(SubItemCount());
}

void TListItem::DeleteSubItem(int i) {
  if (i < 0 || i >= SubItemCount()) return;
  const int old = SubItemCount();
  subItems_.erase(subItems_.begin() + i);
  // Everything after the removed sub-item moves one column left, and the last old column is
  // blanked. Deleting sub-item 1 of 3 rewrites column 2 with the former sub-item 2 and empties
  // column 3.
  for (int k = i; k < old; ++k) Show(k + 1);
}

void TListItem::ClearSubItems() { SetSubItems({}); }

void TListItem::SetImageIndex(int index) {
  imageIndex_ = index;
  if (TListView* lv = ListView()) lv->RefreshItem(this);
}

void TListItem::SetSelected(bool on) {
  TListView* lv = ListView();
  if (on && lv != nullptr && !lv->MultiSelect()) {
    // One row at most: selecting a row deselects the other.
    const QModelIndex index = lv->indexFromItem(this);
    // Clearing and selecting in one call gives one selection change holding both rows, so
    // SelectionChanged reports the old row off and then this one on.
    lv->selectionModel()->select(index,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return;
  }
  setSelected(on);
}

bool TListItem::Checked() const { return checkState(0) == Qt::Checked; }

void TListItem::SetChecked(bool on) { setCheckState(0, on ? Qt::Checked : Qt::Unchecked); }

int TListItem::Index() const {
  QTreeWidget* tw = treeWidget();
  return tw != nullptr ? tw->indexOfTopLevelItem(const_cast<TListItem*>(this)) : -1;
}

// Null while the row is in no list; the methods that use it test for that first.
TListView* TListItem::ListView() const { return dynamic_cast<TListView*>(treeWidget()); }

void TListItem::MakeVisible() {
  if (QTreeWidget* tw = treeWidget()) tw->scrollToItem(this);
}

// ---- the custom-draw delegate

class TListViewDelegate : public QStyledItemDelegate {
 public:
  explicit TListViewDelegate(TListView* view) : QStyledItemDelegate(view), view_(view) {}

  // The cell as it is drawn: its text, font and picture, custom draw
  // included, in a rect as wide as its column.
  QStyleOptionViewItem CellOption(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    view_->initViewItemOption(&option);
    // Only the width matters to the text's room.
    option.rect =
        QRect(0, 0, view_->header()->sectionSize(index.column()), view_->fontMetrics().height());
    // This runs OnCustomDrawItem, so measuring a cell calls the handler just as painting does. A
    // handler must therefore not count on being called only for a paint.
    initStyleOption(&option, index);
    return option;
  }

  // The pixels left for the text: the style's text rect less the margin that
  // it keeps on each side of the text (Qt's common style draws the text of
  // an item inset by the focus frame's margin plus one pixel).
  int TextRoom(const QStyleOptionViewItem& option) const {
    QStyle* style = view_->style();
    // The margin comes off both sides: with a focus margin of 2 it is 3, so a text rect of 100
    // pixels leaves 94 for the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, view_).width() - 2 * margin;
  }

  // Measures with the option's font, not the view's, because a custom-draw handler may have made
  // the cell bold and so wider.
  bool TextCut(const QStyleOptionViewItem& option) const {
    return !option.text.isEmpty() &&
           QFontMetrics(option.font).horizontalAdvance(option.text) > TextRoom(option);
  }

  // A cell too narrow for its text shows the whole text as a tip.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event != nullptr && event->type() == QEvent::ToolTip && index.isValid()) {
      // The option is const and has not been filled from the cell yet, so a copy is completed for
      // the measurement.
      QStyleOptionViewItem cell = option;
      initStyleOption(&cell, index);
      if (TextCut(cell)) {
        // Passing the cell's rect makes the tip go away once the pointer leaves the cell.
        QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
        return true;
      }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }

 protected:
  // The order matters: the base class reads the item's stored data, then the current picture
  // replaces the stored icon, and the custom-draw handler comes last so that its choices win.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    auto* item = static_cast<TListItem*>(view_->itemFromIndex(index));
    if (item == nullptr) return;
    if (index.column() == 0 && view_->imageList_) {
      // The picture as the image list holds it now.
      option->icon = view_->ImageFor(item->ImageIndex());
      // The base class sets this flag only when the item itself stores an icon; without it the
      // style would leave no room for the picture.
      if (!option->icon.isNull()) option->features |= QStyleOptionViewItem::HasDecoration;
    }
    if (!view_->OnCustomDrawItem) return;
    // A fresh record for each call, so one cell's colours and bold never carry over to the next.
    TCustomDraw draw;
    GuardedCall([&] { view_->OnCustomDrawItem(view_, item, index.column(), draw); });
    // A hook may change the cell's text (the main window blanks the row
    // caption): this paint already shows the new text, not the one read
    // before the hook.
    option->text = index.data(Qt::DisplayRole).toString();
    if (draw.textColor.isValid()) {
      // Both roles are set so that the colour also holds while the row is selected.
      option->palette.setColor(QPalette::Text, draw.textColor);
      option->palette.setColor(QPalette::HighlightedText, draw.textColor);
    }
    if (draw.background.isValid()) option->backgroundBrush = draw.background;
    if (draw.bold) option->font.setBold(true);
  }

 private:
  // The view is also the delegate's QObject parent, so it owns the delegate it is used by.
  TListView* view_;
};

// ---- TListView

TListView::TListView(QWidget* parent, const std::string& name)
    : QTreeWidget(parent), TControl(this) {
  InitName(name);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  // QTreeWidget starts with one column; zero makes it agree with the empty columns_.
  setColumnCount(0);
  // CellTextRoom and CellTextCut cast the item delegate to this type without a check, so the view
  // must keep this delegate.
  setItemDelegate(new TListViewDelegate(this));
  // Dragging a column border can cut or free its caption, so the tip is worked out again at each
  // resize.
  QObject::connect(header(), &QHeaderView::sectionResized, this,
                   [this](int column, int, int) { RefreshCaptionTip(column); });
  QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   [this](const QItemSelection& sel, const QItemSelection& desel) {
                     SelectionChanged(sel, desel);
                   });
}

void TListView::AddColumn(const std::string& caption, int width) {
  // The record is added first because SetColumnWidth ignores a column that columns_ does not hold
  // yet.
  columns_.push_back({caption, width});
  const int n = ColumnCount();
  setColumnCount(n);
  QTreeWidgetItem* h = headerItem();
  h->setText(n - 1, ToQt(caption));
  SetColumnWidth(n - 1, width);
  // Rows may already hold more sub-items than there were columns to show them; a new third column
  // picks up sub-item 1 of each row.
  for (int i = 0; i < topLevelItemCount(); ++i) {
    static_cast<TListItem*>(topLevelItem(i))->Show(n - 1);
  }
}

std::string TListView::ColumnCaption(int i) const {
  return i >= 0 && i < ColumnCount() ? columns_[static_cast<size_t>(i)].caption : std::string();
}

// Missing columns are filled in with empty captions, 50 pixels wide: naming column 4 in a list of
// 2 adds columns 2, 3 and 4. A negative index is ignored.
void TListView::SetColumnCaption(int i, const std::string& caption) {
  if (i < 0) return;
  while (i >= ColumnCount()) AddColumn("", 50);
  columns_[static_cast<size_t>(i)].caption = caption;
  headerItem()->setText(i, ToQt(caption));
  RefreshCaptionTip(i);
}

int TListView::CellTextRoom(TListItem* item, int column) const {
  // A row of another list has no valid index in this one, so it gets the same answer as a null
  // row.
  if (item == nullptr || item->treeWidget() != this || column < 0 || column >= ColumnCount())
    return -1;
  const auto* d = static_cast<const TListViewDelegate*>(itemDelegate());
  return d->TextRoom(d->CellOption(indexFromItem(item, column)));
}

bool TListView::CellTextCut(TListItem* item, int column) const {
  if (item == nullptr || item->treeWidget() != this || column < 0 || column >= ColumnCount())
    return false;
  const auto* d = static_cast<const TListViewDelegate*>(itemDelegate());
  return d->TextCut(d->CellOption(indexFromItem(item, column)));
}

// Asks the style for the label area of a header section built by hand at the column's present
// size, so it works before the header has been painted.
int TListView::CaptionTextRoom(int column) const {
  if (column < 0 || column >= ColumnCount()) return -1;
  QStyleOptionHeader option;
  option.initFrom(header());
  option.rect = QRect(0, 0, header()->sectionSize(column), header()->sizeHint().height());
  option.text = headerItem()->text(column);
  return style()->subElementRect(QStyle::SE_HeaderLabel, &option, header()).width();
}

// A hidden column has no width, so any caption would count as cut; it is left out on purpose, as
// is an empty caption.
bool TListView::CaptionTextCut(int column) const {
  const QString caption = headerItem()->text(column);
  return !caption.isEmpty() && !isColumnHidden(column) &&
         header()->fontMetrics().horizontalAdvance(caption) > CaptionTextRoom(column);
}

// The header shows a column's tip text when the pointer rests on it: the
// caption while it is cut, nothing otherwise.
void TListView::RefreshCaptionTip(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  // The empty text also removes a tip left from when the column was narrower.
  headerItem()->setToolTip(column, CaptionTextCut(column) ? headerItem()->text(column) : QString());
}

// Reads the stored width; an index out of range gives 0, the same as a hidden column.
int TListView::ColumnWidth(int i) const {
  return i >= 0 && i < ColumnCount() ? columns_[static_cast<size_t>(i)].width : 0;
}

void TListView::SetColumnWidth(int i, int width) {
  if (i < 0 || i >= ColumnCount()) return;
  columns_[static_cast<size_t>(i)].width = width;
  // A column of width 0 is there (its texts are kept) but not shown.
  setColumnHidden(i, width <= 0);
  if (width > 0) setColumnWidth(i, width);
  // Called here as well as from the resize signal, because the header sends no signal when the
  // size stays the same, while AddColumn may just have set a new caption.
  RefreshCaptionTip(i);
}

void TListView::ClearColumns() {
  // With columns_ emptied first, a resize signal sent while the header shrinks fails the range
  // check in RefreshCaptionTip.
  columns_.clear();
  setColumnCount(0);
}

TListItem* TListView::AddItem() { return InsertItem(topLevelItemCount()); }

TListItem* TListView::InsertItem(int index) {
  // Out-of-range positions are pulled to the nearest end: in a list of 3 rows, -2 inserts at 0 and
  // 9 appends at 3.
  if (index < 0) index = 0;
  if (index > topLevelItemCount()) index = topLevelItemCount();
  // The casts from Qt's items to TListItem rely on rows being made here; a plain QTreeWidgetItem
  // added through the base class would break them.
  auto* item = new TListItem();
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                 (checkBoxes_ ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
  // The flag alone draws no box; Qt shows one only once the cell has a check state.
  if (checkBoxes_) item->setCheckState(0, Qt::Unchecked);
  insertTopLevelItem(index, item);
  return item;
}

TListItem* TListView::Item(int index) const { return static_cast<TListItem*>(topLevelItem(index)); }

void TListView::DeleteItem(TListItem* item) {
  // The pointer is read here, so it must be null or a row that still exists. The row's destructor
  // then takes it out of the list.
  if (item == nullptr || item->treeWidget() != this) return;
  delete item;
}

void TListView::DeleteItem(int index) { DeleteItem(Item(index)); }

void TListView::Clear() {
  // Qt clears the selection as part of clear(), and the raised counter keeps those changes from
  // reaching OnSelectItem.
  ++removing_;
  clear();
  --removing_;
}

void TListView::SetMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListView::MultiSelect() const {
  return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TListView::SetRowSelect(bool on) {
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setAllColumnsShowFocus(on);
}

// Turning the boxes on unchecks every existing row, even when they were on already.
void TListView::SetCheckBoxes(bool on) {
  checkBoxes_ = on;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = topLevelItem(i);
    if (on) {
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(0, Qt::Unchecked);
    } else {
      it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
      // The state itself has to go too; with only the flag removed the box would still be drawn,
      // just not clickable.
      it->setData(0, Qt::CheckStateRole, QVariant());
    }
  }
}

int TListView::SelCount() const { return static_cast<int>(SelectedItems().size()); }

// First means lowest in the list, not first clicked.
TListItem* TListView::Selected() const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (topLevelItem(i)->isSelected()) return Item(i);
  }
  return nullptr;
}

std::vector<TListItem*> TListView::SelectedItems() const {
  std::vector<TListItem*> out;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (topLevelItem(i)->isSelected()) out.push_back(Item(i));
  }
  return out;
}

void TListView::ClearSelection() { clearSelection(); }

TListItem* TListView::ItemFocused() const { return static_cast<TListItem*>(currentItem()); }

void TListView::SetItemFocused(TListItem* item) {
  // By default, making a row current would also select it.
  setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
}

TListItem* TListView::GetItemAt(int x, int y) const {
  return static_cast<TListItem*>(itemAt(x, y));
}

void TListView::SetSmallImages(const std::vector<QIcon>& images) {
  // ImageFor asks the image list first, so it has to be dropped for the icons to be used.
  imageList_ = nullptr;
  images_ = images;
  for (int i = 0; i < topLevelItemCount(); ++i) RefreshItem(Item(i));
}

void TListView::SetSmallImages(TImageList* images) {
  // The list is not owned. If it is destroyed the QPointer turns null, and as images_ is emptied
  // here the rows then have no picture.
  imageList_ = images;
  images_.clear();
  for (int i = 0; i < topLevelItemCount(); ++i) RefreshItem(Item(i));
}

QIcon TListView::ImageFor(int index) const {
  if (imageList_) {
    const QPixmap p = imageList_->Image(index);
    return p.isNull() ? QIcon() : QIcon(p);
  }
  return index >= 0 && index < static_cast<int>(images_.size())
             ? images_[static_cast<size_t>(index)]
             : QIcon();
}

void TListView::RefreshItem(TListItem* item) { item->setIcon(0, ImageFor(item->ImageIndex())); }

// These colours apply to the whole list; colours set by a custom-draw handler override them for a
// cell.
void TListView::SetColor(QColor color) { SetRoleColor(this, QPalette::Base, color); }
void TListView::SetFontColor(QColor color) { SetRoleColor(this, QPalette::Text, color); }

void TListView::SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  if (!OnSelectItem || removing_ > 0) return;
  auto rows = [this](const QItemSelection& s) {
    std::vector<TListItem*> items;
    for (const QModelIndex& i : s.indexes()) {
      // A selected row comes as one index per column, so only column 0 is kept: 2 rows in a list
      // of 4 columns give 8 indexes but 2 entries.
      if (i.column() != 0) continue;
      if (auto* it = static_cast<TListItem*>(itemFromIndex(i))) items.push_back(it);
    }
    return items;
  };
  // Both lists are gathered before any handler runs, since a handler may change the rows and make
  // the indexes stale. Deselected rows are reported first.
  const auto off = rows(deselected);
  const auto on = rows(selected);
  // A handler may delete rows: each is looked up again before it is reported
  // (by address only, never touched when gone).
  auto alive = [this](TListItem* it) { return indexOfTopLevelItem(it) >= 0; };
  for (TListItem* it : off) {
    if (alive(it)) Fire([&] { OnSelectItem(this, it, false); });
  }
  for (TListItem* it : on) {
    if (alive(it)) Fire([&] { OnSelectItem(this, it, true); });
  }
}

void TListView::mousePressEvent(QMouseEvent* e) {
  // Qt handles the press first, so the selection is already up to date, and its OnSelectItem calls
  // made, when OnMouseDown runs.
  QTreeWidget::mousePressEvent(e);
  if (!OnMouseDown) return;
  TMouseButton b = mbLeft;
  if (e->button() == Qt::RightButton) b = mbRight;
  if (e->button() == Qt::MiddleButton) b = mbMiddle;
  // The position is in viewport coordinates, so a handler can pass it straight to GetItemAt.
  const QPoint p = e->position().toPoint();
  Fire([&] { OnMouseDown(this, b, p.x(), p.y()); });
}

void TListView::mouseDoubleClickEvent(QMouseEvent* e) {
  QTreeWidget::mouseDoubleClickEvent(e);
  // This also fires for a double click on empty space, so a handler has to check that there is a
  // row to act on.
  if (OnDblClick) Fire([&] { OnDblClick(this); });
}
