/*
 * Compares a picture with a stored PNG pixel by pixel, with no tolerance: one differing colour
 * fails the test. The window check only supplies a screenshot as the picture.
 */
#include "tests/support/ReferencePicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/display/headless/HeadlessScreen.h"
#include "tests/support/PngFile.h"

void ExpectPictureAsChecked(const std::string& name,
                            const std::function<bool(const std::string& path)>& write) {
    const std::string reference = "data/" + name + ".png";
    if (!std::filesystem::exists(reference)) {
        ASSERT_TRUE(write(reference));
        // FAIL returns, so nothing is compared this time; the next run finds the file and compares
        // against it.
        FAIL() << reference << " was missing and has been written: check it by eye";
    }
    const std::string actual = (std::filesystem::temp_directory_path() / (name + ".actual.png")).string();
    ASSERT_TRUE(write(actual));
    PngPixels want = ReadPng(reference);
    PngPixels got = ReadPng(actual);
    // ASSERT, not EXPECT: a size mismatch must return before the loop below, which uses want's
    // pixel count to index got.
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    int differing = 0;
    for (std::size_t i = 0; i < want.pixels.size(); ++i) {
        differing += got.pixels[i] != want.pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "see " << actual;
    if (differing == 0) {
        std::remove(actual.c_str());
    }
}

void ExpectLooksAsChecked(HWND topLevel, const std::string& name) {
    ExpectPictureAsChecked(name, [topLevel](const std::string& path) {
        return CHeadlessScreen::Instance().Screenshot(topLevel, path);
    });
}
