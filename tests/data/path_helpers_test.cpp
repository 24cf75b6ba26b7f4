/*
 * Checks how a path is cut into its folder, which keeps its last separator, and its file name.
 */
#include <gtest/gtest.h>

#include "data/path_helpers.h"

namespace {

// In C:\x:y the cut falls after the backslash and the later colon stays in the file name. Slashes
// in the folder come back as backslashes.
TEST(PathHelpers, SplitIntoFolderAndFileName) {
    const struct {
        const char* path;
        const char* folder;
        const char* fileName;
    } cases[] = {
        {"..\\images_games\\logo.bmp", "..\\images_games\\", "logo.bmp"},
        {"images_games/logo.bmp", "images_games\\", "logo.bmp"},
        {"a/b\\c/d.bmp", "a\\b\\c\\", "d.bmp"},
        {"C:logo.bmp", "C:", "logo.bmp"},
        {"C:\\x:y", "C:\\", "x:y"},
        {"logo.bmp", "", "logo.bmp"},
        {"folder\\", "folder\\", ""},
        {"", "", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Velmo::DirectoryOf(row.path), row.folder) << row.path;
        EXPECT_EQ(Velmo::FileNameOf(row.path), row.fileName) << row.path;
    }
}

}  // namespace
