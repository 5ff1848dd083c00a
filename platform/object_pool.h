// Memory for the automation objects that late-bound calls make and drop by the thousand (a
// Range per cell read, a Font per character, an entity per selection item): blocks of a few
// sizes kept on free lists of the thread that released them, so that making such an object and
// its reference count costs no trip to the general allocator.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace gw {

// A block of at least `size` bytes, aligned for any object; blocks over kLargestPooledBlock
// come from the general allocator.
void* takePooledBlock(std::size_t size);
// Gives back a block taken with the same size.
void givePooledBlock(void* block, std::size_t size) noexcept;

inline constexpr std::size_t kLargestPooledBlock = 512;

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
