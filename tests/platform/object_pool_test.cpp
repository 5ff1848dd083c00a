#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/object_pool.h"

namespace gw {
namespace {

bool aligned(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

// Blocks of every size are whole and aligned; a block given back is the next one taken of its
// size class, and sizes outside the pool still get working blocks.
TEST(ObjectPoolTest, BlocksAreReusedPerSizeClass) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{17},
                           std::size_t{200}, kLargestPooledBlock, kLargestPooledBlock + 1}) {
    void* a = takePooledBlock(size);
    void* b = takePooledBlock(size);
    ASSERT_NE(a, b) << size;
    EXPECT_TRUE(aligned(a) && aligned(b)) << size;
    std::memset(a, 0xA5, size);
    std::memset(b, 0x5A, size);
    givePooledBlock(b, size);
    if (size > 0 && size <= kLargestPooledBlock) {
      void* again = takePooledBlock(size);
      EXPECT_EQ(again, b) << size;
      // A smaller size of the same class reuses the block too.
      givePooledBlock(again, size);
      std::size_t sameClass =
          (size - 1) / alignof(std::max_align_t) * alignof(std::max_align_t) + 1;
      EXPECT_EQ(takePooledBlock(sameClass), b) << size;
      givePooledBlock(b, sameClass);
    }
    givePooledBlock(a, size);
  }
  givePooledBlock(nullptr, 16);  // nothing to give back
}

// Objects made on one thread and dropped on another go to the dropping thread's lists; a thread
// that ends hands its kept blocks back, and more blocks than a class keeps go back at once.
TEST(ObjectPoolTest, BlocksCrossThreadsAndOutliveThem) {
  std::vector<std::shared_ptr<std::vector<int>>> made;
  for (int i = 0; i < 10000; ++i) made.push_back(makePooled<std::vector<int>>(3, i));
  std::thread dropper([&] {
    for (auto& m : made) m.reset();
    auto mine = makePooled<std::vector<int>>(2, 7);
    EXPECT_EQ((*mine)[1], 7);
  });
  dropper.join();
  auto after = makePooled<std::vector<int>>(1, 9);
  EXPECT_EQ((*after)[0], 9);
}

}  // namespace
}  // namespace gw
