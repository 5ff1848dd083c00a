/*
 * Builds the automation objects for TEXT and MTEXT entities. Each object holds an EntityLink and
 * answers its members from a table made once, on first use. Both tables take the entity members
 * and the shared text members; TEXT adds ScaleFactor for the width factor, and MTEXT adds
 * AttachmentPoint and Width. Each setter defined here converts and checks its value before calling
 * link().edit, so a bad value raises and leaves the entity unchanged.
 */
#include "standins/cad/text_objects.h"

#include "standins/cad/entity_members.h"
#include "standins/cad/text_extents.h"
#include "standins/cad/text_members.h"

namespace gw::cad {

namespace {

// Release 14 re-justified an MTEXT about its insertion point when the attachment point
// changed; later releases keep the text where it is and move the insertion point.
bool keepsInsertionOnAttachment(std::u16string_view version) {
  // True for any version string that contains "14" anywhere. In that case the AttachmentPoint
  // setter changes only the attachment and leaves the insertion point where it is.
  return version.find(u"14") != std::u16string_view::npos;
}

}  // namespace

TextObject::TextObject(EntityLink link)
    : AutoObject(BorrowedHooks{link.session().hooks}), link_(std::move(link)) {}

std::shared_ptr<TextObject> TextObject::create(EntityLink link) {
  return sharePooled(new TextObject(std::move(link)));
}

const MemberTable<TextObject>& TextObject::members() {
  static const MemberTable<TextObject> table = [] {
    MemberTable<TextObject> t;
    addEntityMembers(t);
    addTextMembers(t);
    t.prop(
        "ScaleFactor",
        [](TextObject& s, const CallArgs&) { return Variant(s.link().entity().text.widthFactor); },
        [](TextObject& s, const CallArgs&, const Variant& v) {
          double f = positiveFrom(v, "ScaleFactor");
          s.link().edit([&](Entity& e) { e.text.widthFactor = f; });
        });
    return t;
  }();
  return table;
}

MTextObject::MTextObject(EntityLink link)
    : AutoObject(BorrowedHooks{link.session().hooks}), link_(std::move(link)) {}

std::shared_ptr<MTextObject> MTextObject::create(EntityLink link) {
  return sharePooled(new MTextObject(std::move(link)));
}

MemberTable<MTextObject> MTextObject::makeMembers() {
  MemberTable<MTextObject> t;
  addEntityMembers(t);
  addTextMembers(t);
  t.prop(
      "AttachmentPoint",
      [](MTextObject& s, const CallArgs&) {
        return Variant(std::int32_t{s.link().entity().text.attachment});
      },
      [](MTextObject& s, const CallArgs&, const Variant& v) {
        std::int32_t ap = v.toInt32();
        // Anything outside 1..9 raises before the edit and names the value; 0, for example, gives
        // "Invalid attachment point 0 (1 to 9)".
        if (ap < 1 || ap > 9)
          throw AutomationError("Invalid attachment point " + std::to_string(ap) + " (1 to 9)");
        const bool keepsInsertion = keepsInsertionOnAttachment(s.link().session().version);
        s.link().edit([&](Entity& e) {
          // insertionForAttachment reads e.text while it still has the old attachment, so this
          // line must come before the next one. For example, with attachment 1, insertion (0,0), W
          // = 10 and Ha = 2, the frame's top-left is (0,0); the new point 5 (c = 1, r = 1) moves
          // the insertion to (5,-1).
          if (!keepsInsertion) e.text.insertion = insertionForAttachment(e.text, ap);
          e.text.attachment = ap;
        });
      });
  t.prop(
      "Width",
      [](MTextObject& s, const CallArgs&) {
        return Variant(s.link().entity().text.referenceWidth);
      },
      [](MTextObject& s, const CallArgs&, const Variant& v) {
        double w = mtextReferenceWidth(v.toDouble());
        s.link().edit([&](Entity& e) { e.text.referenceWidth = w; });
      });
  return t;
}

}  // namespace gw::cad
