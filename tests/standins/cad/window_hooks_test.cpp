// What a program window hooks into: the observer of the drawing and the storage behind the
// document's Save and SaveAs.
#include <string>
#include <vector>

#include "cad_fixture.h"

namespace gw::cad::testing {
namespace {

// Records each observer callback as a line, so the test can compare the order and the count of
// notifications.
struct ChangeLog : DrawingObserver {
  void entityChanged(EntityId id) override { lines.push_back("entity " + std::to_string(id)); }
  void selectionsChanged() override { lines.push_back("selections"); }
  void redrawRequested() override { lines.push_back("redraw"); }
  std::vector<std::string> lines;
};

TEST_F(CadTest, TheObserverHearsOfAutomationChangesAfterTheyAreMade) {
  ChangeLog log;
  drawing.setObserver(&log);
  Variant pl = modelSpace.call("AddPolyline", {doubles({0, 0, 0, 10, 0, 0})});
  pl.put("color", std::int16_t{3});
  // Assigning an unchanged colour still notifies, giving three "entity 0" lines: one for the add
  // and one for each put.
  pl.put("color", std::int16_t{3});  // the same value: still a change told
  Variant set = newSet("S");
  // Select, Clear and Delete each produce one "selections" line.
  set.call("Select", {1, point(-1, -1), point(1, 1)});
  set.call("Clear");
  set.call("Delete");
  cadApp.call("Update");
  // Once the observer is detached, the next AddPolyline is not recorded.
  drawing.setObserver(nullptr);
  modelSpace.call("AddPolyline", {doubles({0, 0, 0, 1, 1, 0})});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"entity 0", "entity 0", "entity 0", "selections",
                                                 "selections", "selections", "redraw"}));
  EXPECT_EQ(drawing.entity(0).color, 3);
}

struct RecordingStorage : DocumentStorage {
  void save() override {
    // A non-empty failure makes save throw. The test expects the document to raise an
    // AutomationError carrying exactly this text.
    if (!failure.empty()) throw std::runtime_error(failure);
    calls.push_back(u"save");
  }
  void saveAs(const std::u16string& path) override { calls.push_back(u"saveAs " + path); }
  std::vector<std::u16string> calls;
  std::string failure;
};

TEST_F(CadTest, SaveAndSaveAsGoToTheStorageTheProgramGives) {
  // Before useStorage, Save has nothing to write to and raises.
  EXPECT_THROW(doc.call("Save"), AutomationError) << "no file behind the drawing";
  auto storage = std::make_shared<RecordingStorage>();
  app->useStorage(storage);
  doc.call("Save");
  doc.call("SaveAs", {u"/tmp/图.dxf"});
  // The method name matches regardless of case and accepts named arguments. Only the path reaches
  // the storage, and SaveAsType does not show in the recorded call.
  doc.call("saveas", {named("FullFileName", "b.dxf"), named("SaveAsType", 61)});
  EXPECT_EQ(storage->calls,
            (std::vector<std::u16string>{u"save", u"saveAs /tmp/图.dxf", u"saveAs b.dxf"}));
  EXPECT_THROW(doc.call("SaveAs"), AutomationError);
  // A missing or empty path raises.
  EXPECT_THROW(doc.call("SaveAs", {""}), AutomationError);

  storage->failure = "cannot write /x.dxf: Permission denied";
  try {
    doc.call("Save");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "cannot write /x.dxf: Permission denied");
  }
  storage.reset();
  // After the test drops its own pointer to the storage, Save is expected to raise.
  EXPECT_THROW(doc.call("Save"), AutomationError) << "the storage has gone";
}

}  // namespace
}  // namespace gw::cad::testing
