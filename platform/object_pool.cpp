#include "platform/object_pool.h"

#include <cstdlib>
#include <new>

namespace gw::pool_detail {

namespace {

// Whether this thread's lists are still to be opened, open, or closed: blocks released in the
// thread's end after its lists (by other thread-local or static objects) go straight back to
// the general allocator.
enum class ListsState : unsigned char { NotYet, Open, Closed };
thread_local ListsState listsState = ListsState::NotYet;

// Made on the thread's first give-back; at the thread's end it hands the kept blocks back to
// the general allocator and closes the lists.
struct ListsCloser {
  ListsCloser() {
    listsState = ListsState::Open;
    threadBlocks.open = true;
  }
  ~ListsCloser() {
    threadBlocks.open = false;
    listsState = ListsState::Closed;
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (void* block = threadBlocks.heads[c]) {
        threadBlocks.heads[c] = *static_cast<void**>(block);
        std::free(block);
      }
      threadBlocks.counts[c] = 0;
    }
  }
};

void openLists() {
  thread_local ListsCloser closer;
}

void* fromSystem(std::size_t size) {
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* takeSlowly(std::size_t size) {
  if (size == 0 || size > kLargestPooledBlock) return fromSystem(size == 0 ? 1 : size);
  // Every block of a class has the class's full size, whichever size it was asked for.
  return fromSystem((classOf(size) + 1) * kGranule);
}

void giveSlowly(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0 || size > kLargestPooledBlock || listsState == ListsState::Closed) {
    std::free(block);
    return;
  }
  if (listsState == ListsState::NotYet) {
    try {
      openLists();
    } catch (...) {
      std::free(block);
      return;
    }
    givePooledBlock(block, size);
    return;
  }
  std::free(block);  // the class keeps as many blocks as it may
}

}  // namespace gw::pool_detail
