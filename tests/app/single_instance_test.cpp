/*
 * Checks SingleInstance, a named lock kept in a folder. A holder reports alreadyExisted when the
 * same name is already held in that folder, a holder of another name does not meet it, and the
 * lock is free again once its holder is destroyed. A folder that cannot hold the lock reports no
 * earlier instance. The user's lock folder must not be writable by group or others.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace gw::app {
namespace {

TEST(SingleInstance, ASecondHolderFindsTheLockTakenUntilTheFirstEnds) {
  QTemporaryDir folder;
  const std::filesystem::path dir = folder.path().toStdString();
  {
    SingleInstance first(kSingleInstanceName, dir);
    EXPECT_FALSE(first.alreadyExisted());
    SingleInstance second(kSingleInstanceName, dir);
    EXPECT_TRUE(second.alreadyExisted());
    SingleInstance other("ANOTHERNAME", dir);
    EXPECT_FALSE(other.alreadyExisted());
  }
  SingleInstance third(kSingleInstanceName, dir);
  EXPECT_FALSE(third.alreadyExisted());
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockLetsTheProgramRun) {
  SingleInstance nowhere(kSingleInstanceName, "/nonexistent-folder-of-gridwell");
  EXPECT_FALSE(nowhere.alreadyExisted());
  SingleInstance none(kSingleInstanceName, std::filesystem::path());
  EXPECT_FALSE(none.alreadyExisted());
}

TEST(SingleInstance, TheUserFolderIsPrivate) {
  const std::filesystem::path folder = userLockFolder();
  ASSERT_FALSE(folder.empty());
  const auto permissions = std::filesystem::status(folder).permissions();
  EXPECT_EQ(
      permissions & (std::filesystem::perms::group_write | std::filesystem::perms::others_write),
      std::filesystem::perms::none);
}

}  // namespace
}  // namespace gw::app
