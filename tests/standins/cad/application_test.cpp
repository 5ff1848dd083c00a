/*
 * Tests of the CAD application's automation surface, run through the CadTest fixture. Member names
 * are found whatever their case, Version and Visible can be read and written, Update counts
 * redraws, and the application can be registered and then found as a running object. Picks asked
 * for through the document's Utility are answered from the application's queue or from a pick
 * source put in its place, and their prompts are recorded. Faults planted through the hooks fire
 * on a chosen call of a class member, even on objects made later, and the hooks can log each call
 * as Class.member.
 */
#include <functional>

#include "cad_fixture.h"

namespace gw::cad::testing {
namespace {

using ApplicationTest = CadTest;

// Version is read as "Version" and again as "version", so member lookup ignores case. A change
// made through setVersion shows to automation readers, and a put through automation shows in
// version().
TEST_F(ApplicationTest, VersionIsAPlainReleaseStringThatCanBeChanged) {
  std::string version = cadApp.get("Version").toUtf8();
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(version.find("14"), std::string::npos);
  app->setVersion("16.2s");
  EXPECT_EQ(cadApp.get("version").toUtf8(), "16.2s");
  cadApp.put("Version", "15.0");
  EXPECT_EQ(app->version(), u"15.0");
}

// "Update" and "update" reach the same member, so the two calls give a redraw count of 2.
// ActiveDocument is compared by toObject, so it must be the very object the fixture's doc holds.
TEST_F(ApplicationTest, UpdateCountsRedrawsAndVisibleIsWritable) {
  cadApp.call("Update");
  cadApp.call("update");
  EXPECT_EQ(app->redrawCount(), 2u);
  cadApp.put("Visible", false);
  EXPECT_FALSE(cadApp.get("Visible").toBool());
  EXPECT_FALSE(cadApp.get("Name").toUtf8().empty());
  EXPECT_EQ(doc.get("Name").toUtf8(), "Drawing1.dxf");
  EXPECT_EQ(cadApp.get("ActiveDocument").toObject(), doc.toObject());
}

// The lookup spells the ProgID in lower case and still finds the registered object. Once the
// cookie is revoked, the same lookup throws AutomationError.
TEST_F(ApplicationTest, RegisteredUnderAProgIdItIsFoundAsTheRunningObject) {
  auto cookie = registerRunning(app, "AutoCAD.Application");
  EXPECT_EQ(getActiveObject("autocad.application").toObject(), cadApp.toObject());
  runningObjects().revoke(cookie);
  EXPECT_THROW(getActiveObject("AutoCAD.Application"), AutomationError);
}

// Queued picks are answered in the order they were pushed: (1, 2) comes back with z 0, and (30,
// 40, 5) keeps its z. A third request, with the queue empty, fails with "User aborted the pick".
TEST_F(ApplicationTest, PicksAreAnsweredFromTheQueueAndRecordTheirPrompts) {
  app->picks().push(1, 2);
  app->picks().push(30, 40, 5);
  Variant utility = doc.get("Utility");
  // The first argument is omitted, so no base point is given.
  Variant first = utility.call("GetPoint", {Omitted, u"请选择左上角："});
  // The point just returned serves as GetCorner's base.
  Variant second = utility.call("GetCorner", {first, u"请选择右下角："});
  EXPECT_EQ(pointOf(first), (Point3{1, 2, 0}));
  EXPECT_EQ(pointOf(second), (Point3{30, 40, 5}));
  EXPECT_EQ(app->prompts(), (std::vector<std::u16string>{u"请选择左上角：", u"请选择右下角："}));
  try {
    utility.call("GetPoint", {Omitted, "again"});
    FAIL() << "the queue is empty";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "User aborted the pick");
  }
  EXPECT_THROW(utility.call("GetCorner", {Omitted, "no base"}), AutomationError);
}

// A pick source that answers every request with its base point moved by (1, 1).
class OffsetPicks : public PickSource {
 public:
  // A request without a base is measured from the origin, so GetPoint with no arguments gives (1,
  // 1, 0). The base's z is always dropped.
  std::optional<Point3> pick(const PickRequest& r) override {
    Point3 base = r.base.value_or(Point3{});
    kinds.push_back(r.kind);
    return Point3{base.x + 1, base.y + 1, 0};
  }
  std::vector<PickRequest::Kind> kinds;
};

// After usePickSource(nullptr), with nothing queued, GetPoint throws.
TEST_F(ApplicationTest, AnotherPickSourceCanTakeTheQueuesPlace) {
  auto source = std::make_shared<OffsetPicks>();
  app->usePickSource(source);
  Variant utility = doc.get("Utility");
  EXPECT_EQ(pointOf(utility.call("GetCorner", {point(5, 5), "corner"})), (Point3{6, 6, 0}));
  EXPECT_EQ(pointOf(utility.call("GetPoint")), (Point3{1, 1, 0}));
  EXPECT_EQ(source->kinds,
            (std::vector<PickRequest::Kind>{PickRequest::Kind::Corner, PickRequest::Kind::Point}));
  app->usePickSource(nullptr);
  EXPECT_THROW(utility.call("GetPoint"), AutomationError);
}

// Each case plants one fault for the next call of its class and member. It expects that call to
// throw AutomationError and a repeat to succeed, then clears the hooks before the next case.
TEST_F(ApplicationTest, PlantedFaultsReachEveryObjectIncludingOnesMadeLater) {
  Variant pl = modelSpace.call("AddPolyline", {doubles({0, 0, 0, 10, 10, 0})});
  Variant text = modelSpace.call("AddText", {"t", point(1, 1), 1.0});
  Variant mtext = modelSpace.call("AddMText", {point(1, 1), 0.0, "m"});
  Variant set = newSet("S");
  // Only one pick is queued, so the faulted GetPoint call must fail without using it up; otherwise
  // the repeat would find the queue empty.
  app->picks().push(0, 0);
  struct Case {
    const char* className;
    const char* member;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"Application", "Version", [&] { cadApp.get("Version"); }},
      {"Application", "ActiveDocument", [&] { cadApp.get("ActiveDocument"); }},
      {"Document", "ModelSpace", [&] { doc.get("ModelSpace"); }},
      {"ModelSpace", "AddPolyline",
       [&] {
         modelSpace.call("AddPolyline", {doubles({0, 0, 0, 1, 1, 0})});
       }},
      {"Utility", "GetPoint", [&] { doc.get("Utility").call("GetPoint"); }},
      {"SelectionSets", "Add", [&] { doc.get("SelectionSets").call("Add", {"T"}); }},
      {"SelectionSet", "Select", [&] { set.call("Select", {5}); }},
      {"Polyline", "Coordinate", [&] { pl.put("Coordinate", {1}, point(2, 2)); }},
      {"Polyline", "GetBoundingBox",
       [&] {
         Variant a, b;
         pl.call("GetBoundingBox", {byRef(a), byRef(b)});
       }},
      {"Text", "TextString", [&] { text.get("TextString"); }},
      {"MText", "AttachmentPoint", [&] { mtext.put("AttachmentPoint", std::int32_t{5}); }},
  };
  auto hooks = app->hooks();
  for (const auto& c : cases) {
    hooks->raiseOn(c.className, c.member, When::next(), "planted");
    EXPECT_THROW(c.call(), AutomationError) << c.className << "." << c.member;
    EXPECT_NO_THROW(c.call()) << c.className << "." << c.member << " fires once";
    hooks->clearHooks();
  }
  // A set added after the fault was planted shares the hooks too.
  hooks->raiseOn("SelectionSet", "Count", When::nth(2));
  // The set is made after the fault was planted. When::nth(2) fails only the second Count read, so
  // the first and third reads succeed.
  Variant later = newSet("Later");
  EXPECT_NO_THROW(later.get("Count"));
  EXPECT_THROW(later.get("Count"), AutomationError);
  EXPECT_NO_THROW(later.get("Count"));
}

// Recording starts after the text is added, so the log begins with newSet's own calls. A property
// write is logged as the member followed by "=", in the case it was called with ("color").
TEST_F(ApplicationTest, TheCallLogNamesClassAndMember) {
  drawing.addText(u"t", {1, 1}, 1);
  app->hooks()->setRecording(true);
  Variant set = newSet("S");
  set.call("Select", {5});
  set.call("Item", {0}).put("color", std::int32_t{3});
  EXPECT_EQ(app->hooks()->log(),
            (std::vector<std::string>{"Document.SelectionSets", "SelectionSets.Add",
                                      "SelectionSet.Select", "SelectionSet.Item", "Text.color="}));
}

}  // namespace
}  // namespace gw::cad::testing
