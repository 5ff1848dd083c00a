// What the drawing pass decides to draw, cell by cell, before anything reaches the CAD program:
// the walk reads the spreadsheet and records; the drawing is then made from the record, with
// each table line added whole (TLinePlan) instead of lengthened border by border.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "excel2cad/table_layout.h"
#include "excel2cad/text_anchor.h"
#include "platform/cad_constants.h"

namespace gw::excel2cad {

// One border from `From` to `To`: a continuation of a table line when `Lengthen` allows it.
struct TBorderStroke {
  TDrawPoint From;
  TDrawPoint To;
  std::int32_t WeightClass = 0;
  std::int32_t Colour = acByLayer;
  bool Lengthen = false;
};

// One cell text as an MTEXT entity.
struct TCellTextItem {
  TTextAnchor Anchor;
  std::u16string Text;
};

// The items in the order the cells drew them, grouped by the walk's visits (a visit may draw
// nothing). Item i is a border when isBorder(i), else a text.
class TTableDrawingRecord {
 public:
  void startVisit() { visitStarts_.push_back(items_.size()); }
  void add(TBorderStroke stroke) {
    items_.push_back({true, strokes_.size()});
    strokes_.push_back(stroke);
  }
  void add(TCellTextItem text) {
    items_.push_back({false, texts_.size()});
    texts_.push_back(std::move(text));
  }

  std::size_t visitCount() const { return visitStarts_.size(); }
  std::size_t itemCount() const { return items_.size(); }
  // Index of the first item of `visit` (the item count for visitCount()).
  std::size_t firstItemOf(std::size_t visit) const {
    return visit < visitStarts_.size() ? visitStarts_[visit] : items_.size();
  }
  bool isBorder(std::size_t item) const { return items_[item].border; }
  const TBorderStroke& border(std::size_t item) const { return strokes_[items_[item].index]; }
  const TCellTextItem& text(std::size_t item) const { return texts_[items_[item].index]; }

 private:
  struct Item {
    bool border;
    std::size_t index;  // into strokes_ or texts_
  };
  std::vector<Item> items_;
  std::vector<TBorderStroke> strokes_;
  std::vector<TCellTextItem> texts_;
  std::vector<std::size_t> visitStarts_;
};

}  // namespace gw::excel2cad
