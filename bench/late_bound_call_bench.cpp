// One late-bound call on an in-process stand-in object: member lookup by name (in mixed case),
// argument passing and the result, and how many heap allocations each call makes. Calls whose
// arguments and results are numbers or booleans should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/automation.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"

namespace {

// Every allocation of the process, counted by the replaced global operator new below.
std::atomic<std::uint64_t> allocations{0};

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Not inlined: where a delete meets its new, the compiler would take malloc and free for a
// mismatch with new and delete.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace gw;

// A polyline of the stand-in CAD program's model space, as a conversion holds it.
Variant polyline(const std::shared_ptr<cad::Application>& app) {
  Variant space = app->asVariant().get("ActiveDocument").get("ModelSpace");
  return space.call("AddPolyline", {Arg(SafeArray::ofDoubles({0, 0, 0, 10, 0, 0}))});
}

// Runs `call` per iteration and reports the allocations per call next to the time.
template <class Call>
void measure(benchmark::State& state, Call call) {
  const std::uint64_t before = allocations.load(std::memory_order_relaxed);
  for (auto _ : state) call();
  const std::uint64_t made = allocations.load(std::memory_order_relaxed) - before;
  state.counters["allocs_per_call"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
}

// A property read without arguments: an integer result.
void PropertyRead(benchmark::State& state) {
  auto app = cad::Application::create();
  const Variant line = polyline(app);
  measure(state, [&] { benchmark::DoNotOptimize(line.get("Color").toInt32()); });
}
BENCHMARK(PropertyRead);

// A parameterised read by name with a numeric argument and two numeric outputs by reference.
void CallWithNumberArguments(benchmark::State& state) {
  auto app = cad::Application::create();
  const Variant line = polyline(app);
  Variant start, end;
  measure(state, [&] {
    line.call("getwidth", {Arg(0), byRef(start), byRef(end)});
    benchmark::DoNotOptimize(start.toDouble() + end.toDouble());
  });
}
BENCHMARK(CallWithNumberArguments);

// A boolean result.
void BooleanRead(benchmark::State& state) {
  auto app = cad::Application::create();
  const Variant line = polyline(app);
  measure(state, [&] { benchmark::DoNotOptimize(line.get("CLOSED").toBool()); });
}
BENCHMARK(BooleanRead);

// A read of a member whose name is longer than a short string holds: a cell of a sheet.
void LongNameRead(benchmark::State& state) {
  auto app = sheet::Application::create();
  app->addWorkbook(u"book.xlsx")->addSheet(u"Sheet1");
  const Variant cell = app->asVariant().get("ActiveSheet").get("Cells", {Arg(2), Arg(3)});
  measure(state, [&] { benchmark::DoNotOptimize(cell.get("HorizontalAlignment").toInt32()); });
}
BENCHMARK(LongNameRead);

}  // namespace

BENCHMARK_MAIN();
