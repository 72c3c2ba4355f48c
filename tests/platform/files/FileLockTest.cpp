/*
 * Checks that a lock on a file excludes a second holder for as long as the first object lives, and
 * that a lock that cannot be taken reports why instead of being held.
 */
#include "platform/files/FileLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TempDir.h"

namespace {

// A second holder waits until the first lets go; the lock file sits beside
// the file it guards.
TEST(FileLock, ASecondHolderWaitsForTheFirst) {
  const testsupport::TempDir dir;
  const std::string file = (dir.Path() / "store.ini").string();
  std::atomic<bool> secondHeld = false;
  std::thread second;
  {
    const files::FileLock first(file);
    // Asserted before the thread starts, because leaving the test with a joinable thread would end
    // the process.
    ASSERT_TRUE(first.Held()) << first.Error().message();
    EXPECT_TRUE(std::filesystem::exists(file + ".lock"));
    second = std::thread([&] {
      const files::FileLock lock(file);
      secondHeld = lock.Held();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(secondHeld);
  }
  // Joined only after the block has released the first lock; inside it, the join would wait
  // forever.
  second.join();
  EXPECT_TRUE(secondHeld);
}

TEST(FileLock, AFolderThatIsMissingGivesTheReason) {
  const testsupport::TempDir dir;
  const files::FileLock lock((dir.Path() / "none" / "store.ini").string());
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(lock.Error(), std::errc::no_such_file_or_directory);
}

}  // namespace
