/*
 * Checks that text written through AtomicOutputFile reaches its target only by a successful
 * commit. A test opens the file, writes to its stream and then commits, discards or just lets the
 * object go, and afterwards looks at the target and at the folder's listing for a leftover
 * temporary file. Tests that write use a ScratchFolder of their own, so the listing holds nothing
 * but their files.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/step/atomic_output_file.h"

namespace {

// A fresh, empty folder for one test, removed with what is left in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = ::testing::TempDir() + "cv5_atomic_XXXXXX";
    // mkdtemp writes the final name over the six X characters, so it needs a writable buffer that
    // ends in a null byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    path_ = ::mkdtemp(name.data());
  }
  ~ScratchFolder() {
    // rmdir removes only an empty folder, so the files go first. unlink does not take folders,
    // which is why the test that makes "sub" removes it itself.
    for (const std::string& entry : entries()) ::unlink((path_ + "/" + entry).c_str());
    ::chmod(path_.c_str(), 0700);
    ::rmdir(path_.c_str());
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(path_.c_str())) {
      while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        // readdir also reports the folder itself and its parent, which must not be counted or
        // unlinked.
        if (name != "." && name != "..") found.push_back(name);
      }
      ::closedir(dir);
    }
    return found;
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AtomicOutputFile, TargetAppearsOnlyOnCommit) {
  ScratchFolder folder;
  std::string target = folder.file("out.step");
  cv5step::AtomicOutputFile file(target);
  ASSERT_FALSE(file.open().isError());
  file.stream() << "DATA";
  EXPECT_EQ(::access(target.c_str(), F_OK), -1) << "nothing at the target before commit";
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // path begins with this prefix.
  EXPECT_EQ(file.temporaryPath().rfind(folder.file(".out.step."), 0), 0u) << "temporary file beside the target";
  ASSERT_FALSE(file.commit().isError());
  EXPECT_EQ(contents(target), "DATA");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.step"});

  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the file must have 0666 & ~022 = 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << "permissions of an ordinary new file";
}

TEST(AtomicOutputFile, UncommittedFileLeavesTheOldTargetAlone) {
  ScratchFolder folder;
  std::string target = folder.file("out.step");
  { std::ofstream(target) << "OLD"; }
  {
    // The block ends without a commit, so the destructor has to remove the temporary file.
    cv5step::AtomicOutputFile file(target);
    ASSERT_FALSE(file.open().isError());
    file.stream() << "HALF";
  }
  EXPECT_EQ(contents(target), "OLD");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.step"});

  cv5step::AtomicOutputFile replaced(target);
  ASSERT_FALSE(replaced.open().isError());
  replaced.stream() << "NEW";
  replaced.discard();
  EXPECT_EQ(contents(target), "OLD");
  EXPECT_TRUE(replaced.commit().isError()) << "a discarded file cannot be committed";
}

TEST(AtomicOutputFile, UnwritableFolderFailsAtOpen) {
  cv5step::AtomicOutputFile missing("/nonexistent/folder/out.step");
  oxUtil::Error error = missing.open();
  EXPECT_TRUE(error.isError());
  // The message has to name the folder, so that the user can tell which path failed.
  EXPECT_NE(error.getMessage().find("/nonexistent/folder"), std::string::npos) << error.getMessage();
  EXPECT_TRUE(cv5step::AtomicOutputFile("").open().isError());
}

TEST(AtomicOutputFile, TargetThatIsAFolderFailsAtCommitAndCleansUp) {
  ScratchFolder folder;
  std::string target = folder.file("sub");
  ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
  {
    cv5step::AtomicOutputFile file(target);
    ASSERT_FALSE(file.open().isError());
    file.stream() << "DATA";
    // Opening works because the parent folder is writable; the failure comes when a file is to
    // take the place of a folder. The temporary file must be gone even so.
    EXPECT_TRUE(file.commit().isError());
  }
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"sub"});
  ::rmdir(target.c_str());
}

}  // namespace
