// Crossing selections in drawings of 1k, 10k and 100k polylines: with the spatial index a
// small window costs about the same whatever the drawing's size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "platform/automation.h"
#include "standins/cad/application.h"

namespace {

using gw::cad::Application;
using gw::cad::Box;
using gw::cad::Point3;
using gw::cad::SelectionFilter;
using gw::cad::SelectMode;

// A square grid of short horizontal polylines, `count` in all, 10 units apart.
std::shared_ptr<Application> gridDrawing(std::int64_t count) {
  static std::map<std::int64_t, std::shared_ptr<Application>> made;
  auto& app = made[count];
  if (app) return app;
  app = Application::create();
  auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (std::int64_t k = 0; k < count; ++k) {
    double x = static_cast<double>(k % side) * 10.0;
    double y = static_cast<double>(k / side) * 10.0;
    app->drawing().addPolyline({{x, y}, {x + 5.0, y}});
  }
  return app;
}

// Where the k-th window goes: on one of the polylines, spread over the drawing.
Point3 probe(std::int64_t k, std::int64_t count) {
  auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  std::int64_t cell = (k * 7919) % count;
  return {static_cast<double>(cell % side) * 10.0 + 2.5, static_cast<double>(cell / side) * 10.0};
}

void TinyCrossingWindow(benchmark::State& state) {
  auto app = gridDrawing(state.range(0));
  const SelectionFilter all;
  std::int64_t k = 0;
  for (auto _ : state) {
    Point3 p = probe(k++, state.range(0));
    auto hits = app->drawing().select(
        SelectMode::Crossing, Box{p.x - 0.0001, p.y - 0.0001, p.x + 0.0001, p.y + 0.0001}, all);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TinyCrossingWindow)->Arg(1'000)->Arg(10'000)->Arg(100'000);

// The same through automation, as a conversion calls it: Select into a set, then Clear.
void TinyCrossingWindowByAutomation(benchmark::State& state) {
  auto app = gridDrawing(state.range(0));
  gw::Variant set = app->asVariant()
                        .get("ActiveDocument")
                        .get("SelectionSets")
                        .call("Add", {gw::Variant("Bench" + std::to_string(state.range(0)))});
  std::int64_t k = 0;
  for (auto _ : state) {
    Point3 p = probe(k++, state.range(0));
    set.call("Select", {1, gw::Variant(gw::makePoint(p.x - 0.0001, p.y - 0.0001)),
                        gw::Variant(gw::makePoint(p.x + 0.0001, p.y + 0.0001))});
    set.call("Clear");
  }
  set.call("Delete");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TinyCrossingWindowByAutomation)->Arg(1'000)->Arg(10'000)->Arg(100'000);

// A window over a tenth of the drawing's width and height: about 1% of the polylines.
void WideCrossingWindow(benchmark::State& state) {
  auto app = gridDrawing(state.range(0));
  double side = std::ceil(std::sqrt(static_cast<double>(state.range(0)))) * 10.0;
  const SelectionFilter all;
  for (auto _ : state) {
    auto hits = app->drawing().select(SelectMode::Crossing, Box{0, 0, side / 10, side / 10}, all);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(WideCrossingWindow)->Arg(1'000)->Arg(10'000)->Arg(100'000);

}  // namespace

BENCHMARK_MAIN();
