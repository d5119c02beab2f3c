/*
 * Checks how a path string splits into name, trunk, suffix and folder, and how a query on the file
 * system tells a readable file from a missing one and from a folder. The splitting test works on
 * text alone, while the query tests touch the disk and read both the returned error and the status
 * filled in.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/base/ox_os_file.h"
#include "host/base/ox_os_filename.h"

namespace {

TEST(Filename, PartsOfThePath) {
  struct Case {
    const char* path;
    const char* name;
    const char* trunk;
    const char* suffix;
    const char* dir;
  };
  // The last dot divides trunk from suffix, so two.dots.CATProduct gives two.dots. A leading dot
  // starts no suffix, a closing dot leaves an empty one, and a path without a slash lies in ".".
  const Case cases[] = {
      {"/a/b/arm.CATPart", "arm.CATPart", "arm", "CATPart", "/a/b"},
      {"arm.CATPart", "arm.CATPart", "arm", "CATPart", "."},
      {"/a.dir/noext", "noext", "noext", "", "/a.dir"},
      {"x/two.dots.CATProduct", "two.dots.CATProduct", "two.dots", "CATProduct", "x"},
      {"/.profile", ".profile", ".profile", "", "/"},
      {"trailing.", "trailing.", "trailing", "", "."},
      {"", "", "", "", "."},
  };
  for (const Case& c : cases) {
    oxOS::Filename f(c.path);
    EXPECT_EQ(f.baseName().asMultibyte(), c.name) << c.path;
    EXPECT_EQ(f.baseTrunk().asMultibyte(), c.trunk) << c.path;
    EXPECT_EQ(f.baseSuffix().asMultibyte(), c.suffix) << c.path;
    EXPECT_EQ(f.dirName().asMultibyte(), c.dir) << c.path;
  }
}

TEST(FileQuery, ReportsPresentReadableFiles) {
  std::string path = ::testing::TempDir() + "cv5_file_query.txt";
  { std::ofstream(path) << "abc"; }
  // The stream above is a temporary in its own block, so it is closed and its three bytes are
  // written before the query reads the size.
  oxOS::FileStatus status;
  oxUtil::Error error = oxOS::File::query(oxOS::Filename(path), status);
  EXPECT_FALSE(error.isError());
  EXPECT_TRUE(status.isReadableFile());
  EXPECT_EQ(status.size, 3);
  std::remove(path.c_str());
}

TEST(FileQuery, MissingFileAndFolderAreNotReadableFiles) {
  oxOS::FileStatus status;
  oxUtil::Error error = oxOS::File::query(oxOS::Filename("/nonexistent/cv5/file.CATPart"), status);
  EXPECT_TRUE(error.isError());
  EXPECT_FALSE(status.isReadableFile());
  EXPECT_TRUE(oxOS::File::query(oxOS::Filename(""), status).isError());

  // A folder can be queried without error, so a caller must look at isReadableFile() as well as at
  // the error.
  error = oxOS::File::query(oxOS::Filename(::testing::TempDir()), status);
  EXPECT_FALSE(error.isError());
  EXPECT_TRUE(status.exists);
  EXPECT_FALSE(status.isReadableFile());
}

}  // namespace
