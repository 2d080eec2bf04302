// GIF recordings read back with giflib: frames, delays, changed rectangles, exact colours, one
// file per screen size.
#include "capture/gif_recorder.h"

#include <gif_lib.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "pixel_art.h"
#include "program_run.h"

namespace rasterlab::capture {
namespace {

// All sixteen colours differ, so a pixel written with the wrong index shows up as a wrong RGB
// value.
constexpr Palette kPalette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Closing also frees the frames and colour maps that DGifSlurp read, so pointers taken from a Gif
// are good only while it lives.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

// Null when the file cannot be opened, so callers assert the result before using it. A failed read
// is only reported as a test failure, and the handle is still returned.
Gif read_gif(const std::string& path) {
  int error = 0;
  Gif gif(DGifOpenFileName(path.c_str(), &error));
  if (!gif) {
    ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
    return gif;
  }
  if (DGifSlurp(gif.get()) != GIF_OK) ADD_FAILURE() << "cannot read " << path;
  return gif;
}

// In hundredths of a second, the unit GIF stores; a frame without a graphics control block fails
// the test.
int delay_cs(GifFileType* gif, int frame) {
  GraphicsControlBlock control{};
  EXPECT_EQ(DGifSavedExtensionToGCB(gif, frame, &control), GIF_OK);
  return control.DelayTime;
}

// Width and height as in a GIF image descriptor, not the inclusive right and bottom edges that the
// recorder works with.
struct Rect {
  int left, top, width, height;
  bool operator==(const Rect&) const = default;
};

// The frame must exist: the tests assert ImageCount before they ask for one.
Rect rect_of(GifFileType* gif, int frame) {
  const GifImageDesc& d = gif->SavedImages[frame].ImageDesc;
  return Rect{d.Left, d.Top, d.Width, d.Height};
}

std::uint32_t rgb(const ColorMapObject* map, int index) {
  const GifColorType& c = map->Colors[index];
  return (static_cast<std::uint32_t>(c.Red) << 16) | (c.Green << 8) | c.Blue;
}

// What a viewer shows after each frame, as 0xRRGGBB per pixel: frames drawn over the canvas in
// their colour map, transparent pixels leaving what was there.
std::vector<std::vector<std::uint32_t>> play(GifFileType* gif) {
  std::vector<std::vector<std::uint32_t>> shown;
  // Starts black, but the recorder's first frame covers the whole screen without transparency, so
  // none of this is left after it.
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // A frame's own colour map takes the place of the file's global one.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    GraphicsControlBlock control{};
    // Without a transparent colour the field holds NO_TRANSPARENT_COLOR, which is negative and so
    // equals no pixel index.
    DGifSavedExtensionToGCB(gif, i, &control);
    for (int y = 0; y < image.ImageDesc.Height; ++y) {
      for (int x = 0; x < image.ImageDesc.Width; ++x) {
        const int index = image.RasterBits[y * image.ImageDesc.Width + x];
        if (index == control.TransparentColor) continue;
        // From the frame's coordinates to the canvas: the single pixel of a frame at left 2, top 1
        // on a screen 4 wide goes to 1 * 4 + 2 = 6.
        canvas[static_cast<std::size_t>((image.ImageDesc.Top + y) * gif->SWidth + image.ImageDesc.Left + x)] =
            rgb(map, index);
      }
    }
    // A copy per frame, since the next frame draws over the same canvas.
    shown.push_back(canvas);
  }
  return shown;
}

// Compares by colour and not by index, so the result can be held against play() whichever colour
// map a frame used.
std::vector<std::uint32_t> colours_of(const testing::Art& art, const Palette& palette) {
  const raster::Page page = testing::page_from_art(art);
  std::vector<std::uint32_t> out;
  for (std::uint8_t index : page.pixels) out.push_back(palette[index]);
  return out;
}

// Each test passes a different folder name, so one test's recordings cannot upset another's check
// that no further file exists.
std::string recording(const char* name) { return rasterlab::testing::fresh_dir(name) + "/r.gif"; }

TEST(GifRecorder, KeepsEachPictureForAsLongAsItWasShownAndStoresOnlyWhatChanged) {
  const std::string path = recording("gif_changes");
  GifRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(path, error)) << error;
  // The clock does not start at 0 here: only the differences between the times may count in the
  // delays.
  recorder.add(testing::page_from_art({"1111", "1111", "1111"}), kPalette, 1000);
  recorder.add(testing::page_from_art({"1111", "11c1", "1111"}), kPalette, 1250);
  recorder.add(testing::page_from_art({"1111", "11c1", "e11f"}), kPalette, 1730);
  ASSERT_TRUE(recorder.close(3000, error)) << error;

  Gif gif = read_gif(path);
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->SWidth, 4);
  EXPECT_EQ(gif->SHeight, 3);
  ASSERT_EQ(gif->ImageCount, 3);
  EXPECT_EQ(rect_of(gif.get(), 0), (Rect{0, 0, 4, 3}));
  EXPECT_EQ(rect_of(gif.get(), 1), (Rect{2, 1, 1, 1}));   // one pixel changed
  EXPECT_EQ(rect_of(gif.get(), 2), (Rect{0, 2, 4, 1}));   // two pixels at the row's ends
  // The times on view are 250, 480 and 1270 ms. The recorder rounds the running total, 25, 73 and
  // 200 centiseconds, and writes the differences: 25, 48 and 127. The last is already above
  // kLastFrameMs, so it is not lengthened.
  EXPECT_EQ(delay_cs(gif.get(), 0), 25);
  EXPECT_EQ(delay_cs(gif.get(), 1), 48);
  EXPECT_EQ(delay_cs(gif.get(), 2), 127);  // until the recording stopped
  const auto shown = play(gif.get());
  EXPECT_EQ(shown[1], colours_of({"1111", "11c1", "1111"}, kPalette));
  EXPECT_EQ(shown[2], colours_of({"1111", "11c1", "e11f"}, kPalette));
  ASSERT_NE(gif->SColorMap, nullptr);
  ASSERT_EQ(gif->SColorMap->ColorCount, 16);
  // The entries must keep the palette's order, because the pixels are written as palette indices.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(rgb(gif->SColorMap, i), kPalette[i]) << i;
}

TEST(GifRecorder, DropsAPictureReplacedTooSoonAndHoldsTheLastOne) {
  const std::string path = recording("gif_short");
  GifRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(path, error)) << error;
  recorder.add(testing::page_from_art({"12"}), kPalette, 0);
  recorder.add(testing::page_from_art({"13"}), kPalette, 5);   // replaces "12" within 20 ms
  recorder.add(testing::page_from_art({"13"}), kPalette, 50);  // the same picture: nothing new
  recorder.add(testing::page_from_art({"43"}), kPalette, 100);
  ASSERT_TRUE(recorder.close(120, error)) << error;

  Gif gif = read_gif(path);
  ASSERT_TRUE(gif);
  ASSERT_EQ(gif->ImageCount, 2);
  EXPECT_EQ(play(gif.get())[0], colours_of({"13"}, kPalette));
  // "13" takes over the time of the picture it replaced, so it counts from 0 to 100 ms and not
  // from 5. The repeated add at 50 must not restart that time either.
  EXPECT_EQ(delay_cs(gif.get(), 0), 10);
  // On view for 20 ms only, but lengthened to 1000 ms: the total goes from 10 to 110 centiseconds.
  EXPECT_EQ(delay_cs(gif.get(), 1), GifRecorder::kLastFrameMs / 10);  // rests on the last picture
}

TEST(GifRecorder, NewColoursGetALocalMapAndAWholeFrame) {
  const std::string path = recording("gif_palette");
  Palette recoloured = kPalette;
  recoloured[0] = 0x0000AA;  // the background turned blue, as setbkcolor(1) does
  GifRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(path, error)) << error;
  recorder.add(testing::page_from_art({"0f", "00"}), kPalette, 0);
  // The pixels are the same and only the palette differs, which must still count as a new picture.
  recorder.add(testing::page_from_art({"0f", "00"}), recoloured, 100);
  ASSERT_TRUE(recorder.close(200, error)) << error;

  Gif gif = read_gif(path);
  ASSERT_TRUE(gif);
  ASSERT_EQ(gif->ImageCount, 2);
  EXPECT_EQ(gif->SavedImages[0].ImageDesc.ColorMap, nullptr);
  const ColorMapObject* local = gif->SavedImages[1].ImageDesc.ColorMap;
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(rgb(local, 0), 0x0000AAu);
  EXPECT_EQ(rgb(local, 15), 0xFFFFFFu);
  // No pixel index changed, yet the whole picture is written again: pixels left out or transparent
  // would stay on the canvas in their old colours.
  EXPECT_EQ(rect_of(gif.get(), 1), (Rect{0, 0, 2, 2}));
  EXPECT_EQ(play(gif.get())[1], colours_of({"0f", "00"}, recoloured));
}

// One file holds one screen size: what each file of a recording must hold.
struct Shown {
  testing::Art art;
  // Passed to add as its now_ms, on the same clock as close_ms.
  std::uint64_t at_ms;
};
struct FileHolds {
  int width, height;
  std::vector<Rect> rects;  // of its frames, in order
  // Runs parallel to rects, with one delay for each frame.
  std::vector<int> delays_cs;
  testing::Art last;  // what a viewer shows at the end
};
struct SizeCase {
  const char* name;
  std::vector<Shown> shown;
  std::uint64_t close_ms;
  std::vector<FileHolds> files;  // r.gif, r-2.gif, ...; no further file exists
};

TEST(GifRecorder, EachScreenSizeHasAFileOfItsOwn) {
  // Each last delay is 100 because no file's last picture is on view for longer than kLastFrameMs.
  // In the run that takes no time, "1a3" replaces "123" in the same size, then the text screen
  // sets it aside as the picture before; close finds the text shown for 0 ms and keeps "1a3"
  // instead. The first text screen is never kept, so the first file takes the 3 x 3 size.
  const SizeCase cases[] = {
      {"one size stays in one file",
       {{{"11", "11"}, 0}, {{"12", "11"}, 100}},
       300,
       {{2, 2, {{0, 0, 2, 2}, {1, 0, 1, 1}}, {10, 100}, {"12", "11"}}}},
      // A text screen, graphics, the text screen again: each file shows the time its screen was on
      // view, and the text file goes on from its own last picture.
      {"text, graphics and text again",
       {{{"77", "77"}, 0}, {{"123", "456", "789"}, 100}, {{"75", "77"}, 250}},
       400,
       {{2, 2, {{0, 0, 2, 2}, {1, 0, 1, 1}}, {10, 100}, {"75", "77"}},
        {3, 3, {{0, 0, 3, 3}}, {100}, {"123", "456", "789"}}}},
      // The text screen a program returns to as it ends is on view for no time at all.
      {"a new size shown only as the recording ends is left out",
       {{{"123", "456", "789"}, 0}, {{"123", "4e6", "789"}, 100}, {{"77", "77"}, 600}},
       600,
       {{3, 3, {{0, 0, 3, 3}, {1, 1, 1, 1}}, {10, 100}, {"123", "4e6", "789"}}}},
      // At full speed with the virtual clock a whole run takes no time: text, graphics, text.
      {"a run in no time ends on the last picture before the screen changed",
       {{{"77", "77"}, 0}, {{"123", "456", "789"}, 0}, {{"1a3", "456", "789"}, 0}, {{"77", "77"}, 0}},
       0,
       {{3, 3, {{0, 0, 3, 3}}, {100}, {"1a3", "456", "789"}}}},
      {"the same size shown only as the recording ends is kept",
       {{{"12"}, 0}, {{"13"}, 100}},
       100,
       {{2, 1, {{0, 0, 2, 1}, {1, 0, 1, 1}}, {10, 100}, {"13"}}}},
      {"a new size replaced within 20 ms leaves no file",
       {{{"11", "11"}, 0}, {{"123", "456", "789"}, 100}, {{"11", "1a"}, 110}},
       300,
       {{2, 2, {{0, 0, 2, 2}, {1, 1, 1, 1}}, {10, 100}, {"11", "1a"}}}},
      {"a new size shown for 20 ms as the recording ends has its file",
       {{{"11", "11"}, 0}, {{"123", "456", "789"}, 100}},
       120,
       {{2, 2, {{0, 0, 2, 2}}, {100}, {"11", "11"}}, {3, 3, {{0, 0, 3, 3}}, {100}, {"123", "456", "789"}}}},
  };
  int n = 0;
  for (const SizeCase& c : cases) {
    // A folder for each case, or a second file left by one case would fail the check for further
    // files in the next.
    const std::string path = recording(("gif_sizes_" + std::to_string(++n)).c_str());
    GifRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path, error)) << error;
    for (const Shown& s : c.shown) recorder.add(testing::page_from_art(s.art), kPalette, s.at_ms);
    // A failed ASSERT ends the whole test, including the cases still to come; a failed EXPECT lets
    // the loop go on.
    ASSERT_TRUE(recorder.close(c.close_ms, error)) << c.name << ": " << error;
    std::vector<std::string> expected_paths;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      const FileHolds& file = c.files[i];
      // path_for counts from 1, the index from 0: i = 0 gives r.gif itself and i = 1 gives
      // r-2.gif.
      const std::string file_path = GifRecorder::path_for(path, static_cast<int>(i) + 1);
      expected_paths.push_back(file_path);
      Gif gif = read_gif(file_path);
      ASSERT_TRUE(gif) << c.name << ": " << file_path;
      EXPECT_EQ(gif->SWidth, file.width) << c.name << ": " << file_path;
      EXPECT_EQ(gif->SHeight, file.height) << c.name << ": " << file_path;
      ASSERT_EQ(gif->ImageCount, static_cast<int>(file.rects.size())) << c.name << ": " << file_path;
      for (int f = 0; f < gif->ImageCount; ++f) {
        EXPECT_EQ(rect_of(gif.get(), f), file.rects[static_cast<std::size_t>(f)]) << c.name << ": " << file_path << " " << f;
        EXPECT_EQ(delay_cs(gif.get(), f), file.delays_cs[static_cast<std::size_t>(f)]) << c.name << ": " << file_path << " " << f;
      }
      // back() needs at least one frame, which the ImageCount check ensures, as each expected file
      // lists one or more.
      EXPECT_EQ(play(gif.get()).back(), colours_of(file.last, kPalette)) << c.name << ": " << file_path;
    }
    // Asked after close, which drops the writers but must keep the list of files.
    EXPECT_EQ(recorder.paths(), expected_paths) << c.name;
    const std::string beyond = GifRecorder::path_for(path, static_cast<int>(c.files.size()) + 1);
    // Catches a file started for a size that should have been left out.
    EXPECT_FALSE(std::filesystem::exists(beyond)) << c.name << ": " << beyond;
  }
}

TEST(GifRecorder, FurtherFilesAreNumberedBeforeTheExtension) {
  EXPECT_EQ(GifRecorder::path_for("out/fplot.gif", 1), "out/fplot.gif");
  EXPECT_EQ(GifRecorder::path_for("out/fplot.gif", 2), "out/fplot-2.gif");
  // Digits already in the name belong to it: the new number goes after them and does not replace
  // them.
  EXPECT_EQ(GifRecorder::path_for("captures/fplot-001.gif", 3), "captures/fplot-001-3.gif");
  // With no .gif at the end, the number is simply appended.
  EXPECT_EQ(GifRecorder::path_for("recording", 2), "recording-2");
}

TEST(GifRecorder, UnchangedPixelsInTheRectangleAreTransparent) {
  const std::string path = recording("gif_transparent");
  GifRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(path, error)) << error;
  recorder.add(testing::page_from_art({"1234", "5678"}), kPalette, 0);
  recorder.add(testing::page_from_art({"a234", "567b"}), kPalette, 100);  // two corners change
  ASSERT_TRUE(recorder.close(200, error)) << error;

  Gif gif = read_gif(path);
  ASSERT_TRUE(gif);
  ASSERT_EQ(gif->ImageCount, 2);
  // The changed corners are opposite ones, so the rectangle spans the picture and holds six
  // unchanged pixels.
  EXPECT_EQ(rect_of(gif.get(), 1), (Rect{0, 0, 4, 2}));
  GraphicsControlBlock control{};
  ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 1, &control), GIF_OK);
  ASSERT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR);
  // The changed pixels take indices 10 and 11. If either marked transparency, a viewer would skip
  // that pixel and leave the old colour.
  EXPECT_NE(control.TransparentColor, 10);
  EXPECT_NE(control.TransparentColor, 11);
  const GifByteType* bits = gif->SavedImages[1].RasterBits;
  EXPECT_EQ(bits[0], 10);
  EXPECT_EQ(bits[1], control.TransparentColor);
  // The rows follow each other, 4 pixels each, so index 7 is the last pixel of the second row.
  EXPECT_EQ(bits[7], 11);
  EXPECT_EQ(play(gif.get())[1], colours_of({"a234", "567b"}, kPalette));
}

TEST(GifRecorder, TheFileHasTheUsualPermissions) {
  const std::string path = recording("gif_mode");
  ::umask(022);
  GifRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(path, error)) << error;
  recorder.add(testing::page_from_art({"1"}), kPalette, 0);
  // On view for 10 ms, less than kShortestFrameMs, but still kept: only a picture that follows one
  // of another size is left out at the end.
  ASSERT_TRUE(recorder.close(10, error)) << error;
  const auto permissions = std::filesystem::status(path).permissions();
  // Under this umask a file created with mode 0666 ends up as 0644, readable by others. A
  // temporary file created with mode 0600 and merely renamed would fail here.
  EXPECT_NE(permissions & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST(GifRecorder, AnUnwritableFileIsAClearError) {
  GifRecorder recorder;
  std::string error;
  // The folder is missing, so the failure must come from open itself and not only once a picture
  // is written.
  EXPECT_FALSE(recorder.open("/nonexistent-folder/r.gif", error));
  EXPECT_NE(error.find("cannot write /nonexistent-folder/r.gif"), std::string::npos) << error;
  // A failed open adds no writer, so the recorder stays idle and add would ignore its pictures.
  EXPECT_FALSE(recorder.recording());
}

}  // namespace
}  // namespace rasterlab::capture
