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
