// The drawing's listener: told of each new entity before it joins (and able to name it),
// of each change before it is made, and able to refuse either without a trace.
#include <gtest/gtest.h>

#include <stdexcept>

#include "standins/cad/drawing.h"

namespace gw::cad {
namespace {

class Recorder final : public DrawingListener {
 public:
  std::vector<std::string> log;
  bool refuse = false;

  void adding(EntityId id, Entity& e) override {
    if (refuse) throw std::runtime_error("refused");
    log.push_back("add " + std::to_string(id));
    e.handle = "20" + std::to_string(id);
  }
  void editing(EntityId id, const Entity& before, const Entity& after) override {
    if (refuse) throw std::runtime_error("refused");
    log.push_back("edit " + std::to_string(id) + " colour " + std::to_string(before.color) +
                  " to " + std::to_string(after.color));
  }
};

TEST(DrawingListener, HearsOfAdditionsAndChangesBeforeTheyHappen) {
  Drawing d;
  d.addText(u"before", {0, 0}, 1);
  Recorder r;
  d.setListener(&r);
  EntityId line = d.addLine({0, 0}, {1, 1});
  EXPECT_EQ(d.entity(line).handle, "201") << "the listener named it";
  EXPECT_EQ(d.nextHandle(), "202") << "and the drawing counts on above it";
  d.edit(line, [](Entity& e) { e.color = 3; });
  EXPECT_EQ(r.log, (std::vector<std::string>{"add 1", "edit 1 colour 256 to 3"}));
  EXPECT_EQ(d.entity(line).color, 3);

  d.setListener(nullptr);
  d.edit(line, [](Entity& e) { e.color = 4; });
  EXPECT_EQ(r.log.size(), 2u);
}

TEST(DrawingListener, EachChangeIsShownAgainstTheEntityAsItWas) {
  // Changes of different entities in turn, long and short texts: each `before` is the entity
  // as the drawing held it, each `after` the entity the change made.
  struct Texts final : DrawingListener {
    std::vector<std::u16string> log;
    void adding(EntityId, Entity&) override {}
    void editing(EntityId, const Entity& before, const Entity& after) override {
      log.push_back(before.text.contents + u">" + after.text.contents);
    }
  } texts;
  Drawing d;
  d.setListener(&texts);
  EntityId a = d.addText(u"a fairly long text to start with", {0, 0}, 1);
  EntityId b = d.addText(u"b", {0, 5}, 1);
  d.edit(a, [](Entity& e) { e.text.contents = u"a2"; });
  d.edit(b, [](Entity& e) { e.text.contents += u"2"; });
  d.edit(a, [](Entity& e) { e.text.contents += u"3"; });
  d.edit(b, [](Entity& e) { e.color = 1; });
  EXPECT_EQ(texts.log, (std::vector<std::u16string>{u"a fairly long text to start with>a2", u"b>b2",
                                                    u"a2>a23", u"b2>b2"}));
  EXPECT_EQ(d.entity(a).text.contents, u"a23");
  EXPECT_EQ(d.entity(b).text.contents, u"b2");
  EXPECT_EQ(d.entity(b).color, 1);
}

TEST(DrawingListener, ARefusalLeavesTheDrawingAsItWas) {
  Drawing d;
  Recorder r;
  d.setListener(&r);
  EntityId text = d.addText(u"abc", {0, 0}, 1);
  r.refuse = true;
  EXPECT_THROW(d.addLine({0, 0}, {1, 1}), std::runtime_error);
  EXPECT_EQ(d.size(), 1u);
  EXPECT_THROW(d.edit(text, [](Entity& e) { e.text.insertion = {100, 100}; }), std::runtime_error);
  EXPECT_EQ(d.entity(text).text.insertion, (Point3{0, 0, 0}));
  // The index still holds the text where it was.
  EXPECT_EQ(d.select(SelectMode::Crossing, Box{0, 0, 0.5, 0.5}, SelectionFilter()),
            std::vector<EntityId>{text});
  EXPECT_TRUE(d.select(SelectMode::Crossing, Box{99, 99, 101, 101}, SelectionFilter()).empty());

  r.refuse = false;
  d.edit(text, [](Entity& e) { e.text.insertion = {100, 100}; });
  EXPECT_EQ(d.select(SelectMode::Crossing, Box{99, 99, 101, 101}, SelectionFilter()),
            std::vector<EntityId>{text});
}

}  // namespace
}  // namespace gw::cad
