/*
 * Exercises the Image class from loading to frame data: status and size after opening a file or
 * stream, frame counts and selection, and the delays of a GIF. StreamOver and Wide prepare the
 * inputs, a stream over a memory block and a UTF-16 path made from GBK. Two kinds of failure are
 * kept apart: a failed load stays in GetLastStatus for good, while a mistaken call on a good image
 * is reported once and then cleared. The startup tests cover the token and objects that live on
 * after the shutdown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/base/Gbk.h"
#include "platform/com/Stream.h"
#include "platform/gdiplus/Gdiplus.h"
#include "tests/platform/gdiplus/Fixtures.h"
#include "tests/support/ScratchFolder.h"

using namespace Gdiplus;

namespace {

// A stream over a fresh global block holding bytes, freeing the block when released.
IStream* StreamOver(const std::vector<std::uint8_t>& bytes) {
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, so the test must not free it, only release the stream.
    // This is an EXPECT because the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(CreateStreamOnHGlobal(fixtures::Block(bytes), TRUE, &stream), S_OK);
    return stream;
}

// A GBK path as the system hands it over: converted to UTF-16 first.
std::u16string Wide(const std::string& gbk) {
    // The first call has no output buffer and only returns the length needed. As the input length
    // is -1, that count includes the terminating zero, which the return below needs to find the
    // end of the string.
    std::vector<WCHAR> wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, gbk.c_str(), -1, nullptr, 0)));
    MultiByteToWideChar(CP_ACP, 0, gbk.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    return std::u16string(wide.data());
}

}  // namespace

TEST(GdiplusStartup, HandsOutATokenForVersionOneOnly) {
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_NE(token, 0u);
    input.GdiplusVersion = 2;
    ULONG_PTR other = 0;
    EXPECT_EQ(GdiplusStartup(&other, &input, nullptr), UnsupportedGdiplusVersion);
    // The input still asks for version 2 here, so the missing token pointer has to be noticed
    // before the version is.
    EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
    GdiplusShutdown(token);
}

TEST(GdiplusStartup, ObjectsOutliveTheShutDown) {
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    auto* format = new StringFormat;
    format->SetAlignment(StringAlignmentCenter);
    auto* image = new Image(fixtures::Path("alpha.png").c_str());
    // The shutdown has to stay ahead of the width query and both deletes; moved to the end, the
    // test would no longer show that objects survive it.
    GdiplusShutdown(token);
    EXPECT_EQ(image->GetWidth(), 4u);
    delete image;
    delete format;
}

TEST(ImageLoading, EachFormatFromAFileHasItsSizeInPixels) {
    struct Case {
        const char* file;
        UINT width;
        UINT height;
    };
    const Case cases[] = {
        {"alpha.png", 4, 2},  {"photo.jpg", 16, 8},
        {"solid.bmp", 5, 3},  {"anim.gif", 4, 4},  // the logical screen, not a frame's rectangle
        {"still.gif", 6, 12},
    };
    // still.gif shows the difference between screen and frame most clearly: its only image is 3 x
    // 9 pixels on a screen of 6 x 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Image image(fixtures::Path(c.file).c_str());
        EXPECT_EQ(image.GetLastStatus(), Ok);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
    }
}

TEST(ImageLoading, AFailedImageKeepsItsStatusAndHasNoSize) {
    CScratchFolder folder;
    // The name says PNG but the content is plain text, so the expected UnknownImageFormat shows
    // that the bytes decide and not the extension.
    folder.Put("notes.png", "not an image at all");
    struct Case {
        std::u16string path;
        Status status;
    };
    // The status tells how far loading got: no such file, a folder that cannot be read as a file,
    // content without a known signature, and a known signature followed by incomplete data.
    const Case cases[] = {
        {u"data\\missing.png", FileNotFound},
        {u"data", Win32Error},
        {Wide(folder.Windows("notes.png")), UnknownImageFormat},
        {fixtures::Path("alpha_truncated.png"), GenericError},
        {fixtures::Path("anim_truncated.gif"), GenericError},
        {fixtures::Path("photo_truncated.jpg"), GenericError},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is narrowed to a char, which is good enough for a trace message but
        // would garble names outside ASCII.
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        Image image(c.path.c_str());
        // Asked twice: the failure stays.
        EXPECT_EQ(image.GetLastStatus(), c.status);
        EXPECT_EQ(image.GetLastStatus(), c.status);
        EXPECT_EQ(image.GetWidth(), 0u);
        EXPECT_EQ(image.GetHeight(), 0u);
        EXPECT_EQ(image.GetFrameDimensionsCount(), 0u);
        EXPECT_EQ(image.GetPropertyItemSize(PropertyTagFrameDelay), 0u);
    }
}

TEST(ImageLoading, APathWithChineseFolderNamesIsFound) {
    CScratchFolder folder;
    std::filesystem::create_directory(folder.Native("图片"));
    // The copy is made through the native path and opened through the Windows form, so both the
    // folder and the file name have to survive the conversion.
    std::filesystem::copy_file("data/alpha.png", folder.Native("图片\\头像.png"));
    // The system converts its GBK paths to UTF-16 before it loads.
    Image image(Wide(folder.Windows("图片\\头像.png")).c_str());
    EXPECT_EQ(image.GetLastStatus(), Ok);
    EXPECT_EQ(image.GetWidth(), 4u);
}

TEST(ImageLoading, FromAStreamOverMemoryAsFromTheFile) {
    for (const char* file : {"alpha.png", "anim.gif", "photo.jpg", "solid.bmp"}) {
        SCOPED_TRACE(file);
        Image fromFile(fixtures::Path(file).c_str());
        IStream* stream = StreamOver(fixtures::Read(file));
        Image* fromStream = Image::FromStream(stream);
        // The image holds its pixels itself: the stream may go first.
        stream->Release();
        EXPECT_EQ(fromStream->GetLastStatus(), Ok);
        EXPECT_EQ(fromStream->GetWidth(), fromFile.GetWidth());
        EXPECT_EQ(fromStream->GetHeight(), fromFile.GetHeight());
        EXPECT_EQ(fromStream->GetFrameCount(&FrameDimensionTime),
                  fromFile.GetFrameCount(&FrameDimensionTime));
        // FromStream returns an object that belongs to the caller.
        delete fromStream;
    }
}

TEST(ImageLoading, AStreamIsReadFromItsPosition) {
    // Four bytes that match no signature stand before the PNG, so the result depends on where
    // reading starts: unknown at position 0, a picture at position 4.
    std::vector<std::uint8_t> bytes{'j', 'u', 'n', 'k'};
    const std::vector<std::uint8_t> png = fixtures::Read("alpha.png");
    bytes.insert(bytes.end(), png.begin(), png.end());
    IStream* stream = StreamOver(bytes);
    Image atStart(stream);
    EXPECT_EQ(atStart.GetLastStatus(), UnknownImageFormat);
    // Seeks from the start of the stream, because the first attempt may have moved the position.
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{4}, STREAM_SEEK_SET, nullptr), S_OK);
    Image afterJunk(stream);
    EXPECT_EQ(afterJunk.GetLastStatus(), Ok);
    EXPECT_EQ(afterJunk.GetWidth(), 4u);
    stream->Release();
    // The cast picks the stream constructor; a bare nullptr would fit the path constructor too.
    EXPECT_EQ(Image(static_cast<IStream*>(nullptr)).GetLastStatus(), InvalidParameter);
}

TEST(ImageFrames, AGifHasItsFramesAlongTimeAndOtherImagesOnePage) {
    struct Case {
        const char* file;
        GUID dimension;
        UINT frames;
    };
    const Case cases[] = {
        {"anim.gif", FrameDimensionTime, 4},
        {"still.gif", FrameDimensionTime, 1},
        {"alpha.png", FrameDimensionPage, 1},
        {"photo.jpg", FrameDimensionPage, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Image image(fixtures::Path(c.file).c_str());
        ASSERT_EQ(image.GetFrameDimensionsCount(), 1u);
        GUID dimension{};
        // The buffer has room for one GUID, which is enough because the count was asserted to be 1
        // above.
        ASSERT_EQ(image.GetFrameDimensionsList(&dimension, 1), Ok);
        EXPECT_TRUE(dimension == c.dimension);
        EXPECT_EQ(image.GetFrameCount(&dimension), c.frames);
        // Frame numbers start at 0, so frames - 1 is the last valid one.
        EXPECT_EQ(image.SelectActiveFrame(&dimension, c.frames - 1), Ok);
        EXPECT_EQ(image.GetLastStatus(), Ok);
    }
}

TEST(ImageFrames, AMistakenCallIsReportedOnceByTheLastStatus) {
    Image image(fixtures::Path("anim.gif").c_str());
    // One past the end: the four frames are 0 to 3.
    EXPECT_EQ(image.SelectActiveFrame(&FrameDimensionTime, 4), InvalidParameter);
    EXPECT_EQ(image.GetFrameCount(&FrameDimensionPage), 0u);
    // Two calls went wrong, but a single read reports InvalidParameter and resets the status, so
    // the next read gives Ok.
    EXPECT_EQ(image.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(image.GetLastStatus(), Ok);
    // The active frame is still the one before.
    EXPECT_EQ(image.SelectActiveFrame(&FrameDimensionTime, 3), Ok);
}

TEST(ImageFrames, TheFrameDelaysAreOneLongPerFrameInHundredthsOfASecond) {
    Image image(fixtures::Path("anim.gif").c_str());
    const UINT size = image.GetPropertyItemSize(PropertyTagFrameDelay);
    ASSERT_EQ(size, sizeof(PropertyItem) + 4 * sizeof(DWORD));
    // 64-bit elements give the storage the alignment that the pointer in PropertyItem needs, and
    // the size is rounded up to whole elements. With a 24-byte PropertyItem, size is 24 + 16 = 40
    // and the vector holds 5 elements.
    std::vector<std::uint64_t> storage((size + 7) / 8);
    auto* item = reinterpret_cast<PropertyItem*>(storage.data());
    // Too small a buffer is refused and left alone.
    EXPECT_EQ(image.GetPropertyItem(PropertyTagFrameDelay, size - 1, item), InvalidParameter);
    ASSERT_EQ(image.GetPropertyItem(PropertyTagFrameDelay, size, item), Ok);
    EXPECT_EQ(item->id, PropertyTagFrameDelay);
    EXPECT_EQ(item->type, PropertyTagTypeLong);
    EXPECT_EQ(item->length, 4 * sizeof(DWORD));
    // The size asked for covers the header and the four delays, so the values share the buffer
    // with the item and are valid only as long as storage is.
    const auto* delays = static_cast<const DWORD*>(item->value);
    // The last frame has no graphic control extension, so its delay is 0 and still takes its place
    // in the list.
    EXPECT_EQ(std::vector<DWORD>(delays, delays + 4), (std::vector<DWORD>{10, 20, 30, 0}));
}

TEST(ImageFrames, OnlyAGifHasFrameDelays) {
    for (const char* file : {"alpha.png", "photo.jpg", "solid.bmp"}) {
        SCOPED_TRACE(file);
        Image image(fixtures::Path(file).c_str());
        EXPECT_EQ(image.GetPropertyItemSize(PropertyTagFrameDelay), 0u);
        EXPECT_EQ(image.GetLastStatus(), PropertyNotFound);
    }
    Image gif(fixtures::Path("anim.gif").c_str());
    // Being a GIF is not enough: a tag other than the frame delay still gives size 0.
    EXPECT_EQ(gif.GetPropertyItemSize(0x5101), 0u);
}
