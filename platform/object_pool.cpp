#include "platform/object_pool.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace gw {

namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestPooledBlock / kGranule;
// Blocks kept per size beyond those in use; more go back to the general allocator, so that a
// burst of objects does not hold its memory for the rest of the run.
constexpr std::size_t kKeptPerClass = 4096;

std::size_t classOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

// Whether this thread's lists are still to be made, in use, or gone: blocks released in the
// thread's end after its lists (by other thread-local or static objects) go straight back to
// the general allocator.
enum class ListsState : unsigned char { NotYet, InUse, Gone };
thread_local ListsState listsState = ListsState::NotYet;

struct FreeLists {
  std::vector<void*> lists[kClasses];
  FreeLists() { listsState = ListsState::InUse; }
  ~FreeLists() {
    listsState = ListsState::Gone;
    for (auto& list : lists)
      for (void* block : list) std::free(block);
  }
};

FreeLists& freeLists() {
  thread_local FreeLists lists;
  return lists;
}

void* fromSystem(std::size_t size) {
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* takePooledBlock(std::size_t size) {
  if (size == 0 || size > kLargestPooledBlock || listsState == ListsState::Gone)
    return fromSystem(size == 0 ? 1 : size);
  const std::size_t c = classOf(size);
  std::vector<void*>& list = freeLists().lists[c];
  if (list.empty()) return fromSystem((c + 1) * kGranule);
  void* block = list.back();
  list.pop_back();
  return block;
}

void givePooledBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0 || size > kLargestPooledBlock || listsState == ListsState::Gone) {
    std::free(block);
    return;
  }
  std::vector<void*>& list = freeLists().lists[classOf(size)];
  if (list.size() >= kKeptPerClass) {
    std::free(block);
    return;
  }
  try {
    list.push_back(block);
  } catch (...) {
    std::free(block);
  }
}

}  // namespace gw
