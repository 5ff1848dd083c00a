#include "excel2cad/table_drawing_out.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "excel2cad/cell_mtext.h"
#include "excel2cad/line_plan.h"
#include "excel2cad/polyline_extend.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

void addText(const TCadTarget& cad, const TCellTextItem& text) {
  AddCellMText(cad.ModelSpace, text.Anchor, text.Text);
  if (cad.EntitiesAdded) ++*cad.EntitiesAdded;
}

// The box holding every square in which a border of the record looks for the line it
// continues; nothing when no border continues lines.
struct Box {
  double xmin = std::numeric_limits<double>::infinity();
  double ymin = std::numeric_limits<double>::infinity();
  double xmax = -std::numeric_limits<double>::infinity();
  double ymax = -std::numeric_limits<double>::infinity();
};
std::optional<Box> searchedArea(const TTableDrawingRecord& record) {
  Box box;
  bool any = false;
  for (std::size_t i = 0; i < record.itemCount(); ++i) {
    if (!record.isBorder(i)) continue;
    const TBorderStroke* stroke = &record.border(i);
    if (!stroke->Lengthen) continue;
    any = true;
    box.xmin = std::min(box.xmin, stroke->From.x);
    box.xmax = std::max(box.xmax, stroke->From.x);
    box.ymin = std::min(box.ymin, stroke->From.y);
    box.ymax = std::max(box.ymax, stroke->From.y);
  }
  if (!any) return std::nullopt;
  // Wider than the squares, whatever the rounding of their corners.
  const double margin = 10.0 * kLineWindowHalfSide;
  box.xmin -= margin;
  box.ymin -= margin;
  box.xmax += margin;
  box.ymax += margin;
  return box;
}

// Whether the drawing holds a polyline in `box` that a border of the table might continue.
bool holdsPolylines(const Variant& cadDocument, const Box& box) {
  Variant set = LineSelectionSet(cadDocument);
  set.call("Clear");
  set.call("Select", {Arg(acSelectionSetCrossing), Arg(Variant(makePoint(box.xmin, box.ymax, 0))),
                      Arg(Variant(makePoint(box.xmax, box.ymin, 0)))});
  const std::int32_t count = set.get("Count").toInt32();
  const std::string polyline = std::to_string(acPolyline);
  for (std::int32_t i = 0; i < count; ++i)
    if (set.get("item", {Arg(i)}).get("EntityType").toUtf8() == polyline) return true;
  return false;
}

bool cancelled(const TDrawingOut& out) {
  return out.CancelFlag && *out.CancelFlag != 0;
}

// Border by border, each lengthening what it continues in the drawing.
std::size_t drawBorderByBorder(const TDrawingOut& out, const TTableDrawingRecord& record) {
  for (std::size_t visit = 0; visit < record.visitCount(); ++visit) {
    if (cancelled(out)) return visit;
    for (std::size_t i = record.firstItemOf(visit); i < record.firstItemOf(visit + 1); ++i) {
      if (record.isBorder(i)) {
        const TBorderStroke& stroke = record.border(i);
        DrawBorderSegment(out.Cad, out.Options, stroke.From, stroke.To, stroke.WeightClass,
                          stroke.Colour, stroke.Lengthen);
      } else {
        addText(out.Cad, record.text(i));
      }
    }
    if (out.AfterVisit) out.AfterVisit();
  }
  return record.visitCount();
}

// Each line added whole; lines added before item `stop` are cut back to where the items before
// it had taken them.
class WholeLines {
 public:
  WholeLines(const TDrawingOut& out, const TTableDrawingRecord& record)
      : out_(out), record_(record), plan_(out.Options) {
    lineAddedBy_.assign(record.itemCount(), kNone);
    for (std::size_t i = 0; i < record.itemCount(); ++i)
      if (record.isBorder(i))
        if (std::optional<std::size_t> line = plan_.add(i, record.border(i)))
          lineAddedBy_[i] = *line;
    added_.resize(plan_.lines().size());
  }

  std::size_t draw() {
    std::size_t visit = 0;
    std::size_t item = 0;
    try {
      for (; visit < record_.visitCount(); ++visit) {
        item = record_.firstItemOf(visit);
        if (cancelled(out_)) {
          cutBackTo(item);
          return visit;
        }
        for (; item < record_.firstItemOf(visit + 1); ++item) {
          if (!record_.isBorder(item))
            addText(out_.Cad, record_.text(item));
          else if (lineAddedBy_[item] != kNone)
            addLine(lineAddedBy_[item]);
        }
        if (out_.AfterVisit) out_.AfterVisit();
      }
    } catch (...) {
      const std::exception_ptr failure = std::current_exception();
      try {
        cutBackTo(item);
      } catch (...) {
        // The drawing failed; the first failure is the one to report.
      }
      std::rethrow_exception(failure);
    }
    return visit;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void addLine(std::size_t index) {
    const TPlannedLine& line = plan_.lines()[index];
    // Known as added before it is styled: a failure then still cuts it back.
    added_[index] = AddBorderPolyline(out_.Cad, SegmentVertexList(line.First, line.Second));
    StyleBorderPolyline(added_[index], out_.Options, line.Width, line.Colour);
  }

  // Lines already added are given the extent the items before `stop` gave them.
  void cutBackTo(std::size_t stop) {
    for (std::size_t index = 0; index < added_.size(); ++index) {
      if (added_[index].isEmpty()) continue;
      const TPlannedLine& line = plan_.lines()[index];
      const TDrawPoint second = line.secondBefore(stop);
      if (second == line.Second) continue;
      Variant vertex = added_[index].get("Coordinate", {Arg(1)});
      SafeArray& point = vertex.array();
      point.set(point.lowerBound(), Variant(second.x));
      point.set(point.lowerBound() + 1, Variant(second.y));
      added_[index].put("Coordinate", {Arg(1)}, vertex);
      added_[index].call("Update");
    }
  }

  const TDrawingOut& out_;
  const TTableDrawingRecord& record_;
  TLinePlan plan_;
  std::vector<std::size_t> lineAddedBy_;
  std::vector<Variant> added_;
};

}  // namespace

std::size_t DrawRecordedTable(const TDrawingOut& out, const TTableDrawingRecord& record) {
  if (cancelled(out) && record.visitCount() > 0) return 0;
  const std::optional<Box> area = searchedArea(record);
  if (area && holdsPolylines(out.Cad.Document, *area)) return drawBorderByBorder(out, record);
  return WholeLines(out, record).draw();
}

}  // namespace gw::excel2cad
