#include "excel2cad/cell_mtext.h"

#include "platform/automation.h"

namespace gw::excel2cad {

Variant AddCellMText(const Variant& modelSpace, const TTextAnchor& anchor,
                     const std::u16string& text) {
  Variant mtext = modelSpace.call(
      "AddMText", {Arg(makePoint(anchor.x, anchor.y, 0.0)), Arg(anchor.BoxWidth), Arg(text)});
  mtext.put("AttachmentPoint", Variant(anchor.AttachmentPoint));
  if (anchor.OneLine) {
    // The whole point is the anchor's: nothing of what the CAD program made of it stays.
    mtext.put("insertionPoint", Variant(makePoint(anchor.x, anchor.y, 0.0)));
  } else {
    Variant insertion = mtext.get("insertionPoint");
    SafeArray& point = insertion.array();
    point.set(point.lowerBound() + 1, Variant(anchor.y));
    mtext.put("insertionPoint", insertion);
  }
  mtext.put("Height", Variant(anchor.Height));
  return mtext;
}

}  // namespace gw::excel2cad
