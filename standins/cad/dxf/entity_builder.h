// New entities for a drawing: the tag lists the CAD program writes for a 2-D POLYLINE (with
// a VERTEX per vertex and a SEQEND), TEXT and MTEXT, for R12 and for R13 on, with fresh
// handles, owners and subclass markers. Appended entities go at the end of ENTITIES.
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

struct NewText {
  std::u16string layer = u"0";
  std::optional<std::int16_t> color;
  double x = 0.0;
  double y = 0.0;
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
  double height = 2.5;
  double referenceWidth = 0.0;  // 0: no wrapping
  int attachment = 1;           // 1..9, top left to bottom right
  double lineSpacing = 1.0;
  std::u16string contents;  // with inline codes; line breaks become \P
  std::u16string style = u"Standard";
  std::string styleInFile;  // as NewText's
};

// Records, or their tags written straight into the bytes of a packed entity (packed_entity.h),
// as writing the records would write them, without making them. R12 MTEXT lines come as
// records either way.
enum class NewEntityForm { Records, Packed };

Entity buildPolyline(Document& document, const NewPolyline& item,
                     NewEntityForm form = NewEntityForm::Records);
Entity buildText(Document& document, const NewText& item,
                 NewEntityForm form = NewEntityForm::Records);
// One MTEXT, in a drawing of R13 on (std::logic_error in R12, which has none).
std::vector<Entity> buildMText(Document& document, const NewMText& item,
                               NewEntityForm form = NewEntityForm::Records);

// The tags of a new entity appended to `bytes` as the document's writer writes them (the bytes
// its packed form holds), for a file being written: no records are made. An MTEXT cannot be
// written into an R12 drawing (std::logic_error).
void writePolyline(Document& document, const NewPolyline& item, std::string& bytes);
void writeText(Document& document, const NewText& item, std::string& bytes);
void writeMText(Document& document, const NewMText& item, std::string& bytes);

// Build and append at the end of ENTITIES. The returned reference is into the section and
// holds until the next entity is appended.
Entity& addPolyline(Document& document, const NewPolyline& item);
Entity& addText(Document& document, const NewText& item);
void addMText(Document& document, const NewMText& item);

// The text of a TEXT (1) or MTEXT (the 3 chunks, then 1), decoded; the bytes are joined
// before decoding so that a character or escape cut between chunks reads whole.
std::u16string textContents(const Document& document, const Record& record);

}  // namespace gw::cad::dxf
