// New entities for a drawing: the tag lists the CAD program writes for a LINE, a light-weight
// polyline (R13 on), a 2-D POLYLINE (with a VERTEX per vertex and a SEQEND), TEXT and MTEXT,
// for R12 and for R13 on, with owners and subclass markers; as records, or written straight
// into the bytes of a file being written. Handles come from NewHandles: fresh ones from the
// document, or those an entity was given before. Appended entities go at the end of ENTITIES.
//
// R12 has no MTEXT: the drawing file writes an MTEXT of an R12 drawing as TEXT entities it
// lays out itself (file/mtext_as_texts.h); the builders here refuse one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/record.h"

namespace gw::cad::dxf {

// The handles the records of a new entity take, one after another.
class NewHandles {
 public:
  // Fresh handles of the document, given out as they are asked for.
  explicit NewHandles(Document& document) : document_(&document) {}
  // Handles kept for the entity: `first`, then `restCount` from `restFirst`. Asking for more
  // throws std::logic_error.
  NewHandles(std::uint64_t first, std::uint64_t restFirst, std::uint64_t restCount)
      : first_(first), restFirst_(restFirst), restLeft_(restCount) {}

  std::uint64_t next();

 private:
  Document* document_ = nullptr;
  bool firstTaken_ = false;
  std::uint64_t first_ = 0;
  std::uint64_t restFirst_ = 0;
  std::uint64_t restLeft_ = 0;
};

struct NewLine {
  std::u16string layer = u"0";
  std::optional<std::int16_t> color;  // none: BYLAYER, no 62 written
  double start[3] = {0.0, 0.0, 0.0};
  double end[3] = {0.0, 0.0, 0.0};
};

struct NewVertex {
  double x = 0.0;
  double y = 0.0;
  double startWidth = 0.0;  // of the segment that starts here
  double endWidth = 0.0;
};

struct NewPolyline {
  std::u16string layer = u"0";
  std::optional<std::int16_t> color;  // none: BYLAYER, no 62 written
  std::vector<NewVertex> vertices;
  bool closed = false;
};

// R13 on; an R12 drawing takes a 2-D POLYLINE instead.
struct NewLightweightPolyline {
  std::u16string layer = u"0";
  std::optional<std::int16_t> color;
  std::vector<NewVertex> vertices;
  bool closed = false;
  double elevation = 0.0;
};

struct NewText {
  std::u16string layer = u"0";
  std::optional<std::int16_t> color;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double height = 2.5;
  std::u16string contents;  // one line; a line break is refused
  double rotationDegrees = 0.0;
  double widthFactor = 1.0;
  // Justified left (0), centred (1) or right (2) on the baseline; a centred or right text is
  // placed by its alignment point (11/21), the insertion point standing at the baseline's start.
  int horizontalAlignment = 0;
  double alignX = 0.0;
  double alignY = 0.0;
  std::u16string style = u"Standard";  // must name a record of the STYLE table
  // The style's name as the file holds it, taken instead of `style` when not empty.
  std::string styleInFile;
};

struct NewMText {
  std::u16string layer = u"0";
  std::optional<std::int16_t> color;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double height = 2.5;
  double referenceWidth = 0.0;  // 0: no wrapping
  int attachment = 1;           // 1..9, top left to bottom right
  double lineSpacing = 1.0;
  double rotationDegrees = 0.0;
  std::u16string contents;  // with inline codes; line breaks become \P
  std::u16string style = u"Standard";
  std::string styleInFile;  // as NewText's
};

// The records of a new entity, one builder per kind of item. What a file cannot hold throws
// std::invalid_argument: a polyline of fewer than two vertices, a number that is not finite, a
// style name with a line break, an MTEXT attachment outside 1..9; an MTEXT or a light-weight
// polyline in an R12 drawing, which has neither, std::logic_error.
Entity buildEntity(const Document& document, const NewLine& item, NewHandles& handles);
Entity buildEntity(const Document& document, const NewLightweightPolyline& item,
                   NewHandles& handles);
Entity buildEntity(const Document& document, const NewPolyline& item, NewHandles& handles);
Entity buildEntity(const Document& document, const NewText& item, NewHandles& handles);
Entity buildEntity(const Document& document, const NewMText& item, NewHandles& handles);
// The same with fresh handles of the document.
Entity buildPolyline(Document& document, const NewPolyline& item);
Entity buildText(Document& document, const NewText& item);
std::vector<Entity> buildMText(Document& document, const NewMText& item);

// The same tags appended to `bytes` as the document's writer writes those records, for a file
// being written: no records are made. What is refused is refused before anything is appended.
void writeEntity(const Document& document, const NewLine& item, NewHandles& handles,
                 std::string& bytes);
void writeEntity(const Document& document, const NewLightweightPolyline& item, NewHandles& handles,
                 std::string& bytes);
void writeEntity(const Document& document, const NewPolyline& item, NewHandles& handles,
                 std::string& bytes);
void writeEntity(const Document& document, const NewText& item, NewHandles& handles,
                 std::string& bytes);
void writeEntity(const Document& document, const NewMText& item, NewHandles& handles,
                 std::string& bytes);

// Build and append at the end of ENTITIES. The returned reference is into the section and
// holds until the next entity is appended.
Entity& addPolyline(Document& document, const NewPolyline& item);
Entity& addText(Document& document, const NewText& item);
void addMText(Document& document, const NewMText& item);

// The text of a TEXT (1) or MTEXT (the 3 chunks, then 1), decoded; the bytes are joined
// before decoding so that a character or escape cut between chunks reads whole.
std::u16string textContents(const Document& document, const Record& record);

}  // namespace gw::cad::dxf
