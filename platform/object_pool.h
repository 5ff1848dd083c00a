// Memory for the automation objects that late-bound calls make and drop by the thousand (a
// Range per cell read, a Font per character, an entity per selection item): blocks of a few
// sizes kept on free lists of the thread that released them, so that making such an object and
// its reference count costs no trip to the general allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "platform/recycling.h"

namespace gw {

inline constexpr std::size_t kLargestPooledBlock = 512;

namespace pool_detail {

inline constexpr std::size_t kGranule = alignof(std::max_align_t);
inline constexpr std::size_t kClasses = kLargestPooledBlock / kGranule;
// Blocks kept per size beyond those in use; more go back to the general allocator, so that a
// burst of objects does not hold its memory for the rest of the run.
inline constexpr std::uint32_t kKeptPerClass = 4096;

// One thread's free blocks: per size class a list threaded through the blocks themselves. It is
// constant-initialised, so reaching it costs no check; `open` turns true once the thread has
// arranged to hand its blocks back when it ends, and false again after that.
struct ThreadBlocks {
  void* heads[kClasses];
  std::uint32_t counts[kClasses];
  bool open;
};
inline thread_local ThreadBlocks threadBlocks{};

constexpr std::size_t classOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

void* takeSlowly(std::size_t size);
void giveSlowly(void* block, std::size_t size) noexcept;

}  // namespace pool_detail

// A block of at least `size` bytes, aligned for any object; blocks over kLargestPooledBlock
// come from the general allocator. Taking and giving back a block of a size in use is a few
// instructions on this thread's lists. Without recycling every block is the general
// allocator's, of the size asked for.
inline void* takePooledBlock(std::size_t size) {
  using namespace pool_detail;
  if constexpr (!kRecycling) return ::operator new(size);
  if (size - 1 < kLargestPooledBlock) {  // also rules out 0
    ThreadBlocks& blocks = threadBlocks;
    const std::size_t c = classOf(size);
    if (void* block = blocks.heads[c]) {
      blocks.heads[c] = *static_cast<void**>(block);
      --blocks.counts[c];
      return block;
    }
  }
  return takeSlowly(size);
}

// Gives back a block taken with the same size.
inline void givePooledBlock(void* block, std::size_t size) noexcept {
  using namespace pool_detail;
  if constexpr (!kRecycling) {
    // Unsized: clang declares the sized form only with -fsized-deallocation.
    ::operator delete(block);
    return;
  }
  ThreadBlocks& blocks = threadBlocks;
  if (block && size - 1 < kLargestPooledBlock && blocks.open) {
    const std::size_t c = classOf(size);
    if (blocks.counts[c] < kKeptPerClass) {
      *static_cast<void**>(block) = blocks.heads[c];
      blocks.heads[c] = block;
      ++blocks.counts[c];
      return;
    }
  }
  giveSlowly(block, size);
}

// How many free blocks of `size`'s class this thread keeps for reuse (at most kKeptPerClass).
inline std::uint32_t keptPooledBlocks(std::size_t size) {
  using namespace pool_detail;
  if constexpr (!kRecycling) return 0;
  return size - 1 < kLargestPooledBlock ? threadBlocks.counts[classOf(size)] : 0;
}

// An allocator over the pool, for the reference counts of pooled objects.
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(takePooledBlock(n * sizeof(T))); }
  // Makes an object in place; a class whose constructor is private names
  // PooledAllocator<Itself> a friend to be made by makePooled.
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (const_cast<void*>(static_cast<const volatile void*>(p))) U(std::forward<Args>(args)...);
  }
  void deallocate(T* p, std::size_t n) noexcept { givePooledBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PooledAllocator<U>&) const noexcept {
    return true;
  }
};

// Objects of a class deriving from this are allocated from the pool.
struct PooledObject {
  static void* operator new(std::size_t size) { return takePooledBlock(size); }
  static void operator delete(void* p, std::size_t size) noexcept { givePooledBlock(p, size); }
};

// Shares a newly made pooled object, its reference count in the pool too.
template <class T>
std::shared_ptr<T> sharePooled(T* object) {
  return std::shared_ptr<T>(object, std::default_delete<T>(), PooledAllocator<T>());
}

// Makes a shared object and its reference count in one pooled block: one block to take and
// give back instead of two, for objects made and dropped on every call.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
  return std::allocate_shared<T>(PooledAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace gw
