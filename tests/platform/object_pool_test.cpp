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
  if (!kRecycling) GTEST_SKIP() << "built without recycling: every block is the allocator's";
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

// Blocks taken on one thread and given back on another go to the giving thread's lists, which
// keep at most kKeptPerClass of a class (the rest go back to the general allocator at once) and
// hand out the last one given first; the taking thread's lists stay as they were. Pooled
// objects dropped on another thread are whole there.
TEST(ObjectPoolTest, BlocksGoToTheThreadThatGivesThemBackUpToItsCap) {
  if (!kRecycling) GTEST_SKIP() << "built without recycling: no block is kept";
  constexpr std::size_t kSize = 96;
  const std::uint32_t keptHere = keptPooledBlocks(kSize);
  std::vector<void*> taken;
  for (std::uint32_t i = 0; i < pool_detail::kKeptPerClass + 1000; ++i)
    taken.push_back(takePooledBlock(kSize));
  std::vector<std::shared_ptr<std::vector<int>>> made;
  for (int i = 0; i < 1000; ++i) made.push_back(makePooled<std::vector<int>>(3, i));
  std::thread giver([&] {
    for (void* block : taken) givePooledBlock(block, kSize);
    EXPECT_EQ(keptPooledBlocks(kSize), pool_detail::kKeptPerClass);
    void* again = takePooledBlock(kSize);
    EXPECT_EQ(again, taken[pool_detail::kKeptPerClass - 1]) << "the last block kept comes first";
    givePooledBlock(again, kSize);
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ((*made[i])[2], static_cast<int>(i));
      made[i].reset();
    }
  });
  giver.join();
  EXPECT_EQ(keptPooledBlocks(kSize), keptHere);
  EXPECT_EQ(keptPooledBlocks(kLargestPooledBlock + 1), 0u);
}

}  // namespace
}  // namespace gw
