// The text engine's measure against the faces the picture is drawn in: labels set in Latin,
// Norwegian, Greek, Cyrillic and Japanese are drawn, rasterised, and their ink measured in the
// pixels, across and up and down.
#include "app/ScreenshotWriter.h"
#include "platform/sim/Phone.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/scenarios/RunnerFixture.h"
#include "tests/support/TempFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using platform::CGRect;
using platform::TextMeasure;
using platform::UIFont;

// The outermost inked columns and rows of a band of the picture, in points.
struct Ink {
  double left = 1e9;
  double right = -1e9;
  double top = 1e9;
  double bottom = -1e9;
};

class DrawnFaceTest : public RunnerFixture {
protected:
  // Draws the screen, rasterises it and reads the ink of each band back.
  std::vector<Ink> InkOf(const std::vector<CGRect>& bands) {
    const TempFolder folder("drawn-face");
    const std::string png = (folder / "screen.png").string();
    std::string error;
    EXPECT_TRUE(ScreenshotWriter::WritePng(ScreenshotWriter::Svg(*phone), png, error)) << error;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const double scale = ScreenshotWriter::PngScale;
    std::vector<Ink> inks;
    for (const CGRect& band : bands) {
      Ink ink;
      for (int y = static_cast<int>(band.Origin.Y * scale);
           y < static_cast<int>((band.Origin.Y + band.Height()) * scale); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
          // Dark on white: the green channel of a pixel in native order.
          const auto* pixel = data + y * stride + x * 4;
          if (pixel[1] < 160) {
            ink.left = std::min(ink.left, x / scale);
            ink.right = std::max(ink.right, (x + 1) / scale);
            ink.top = std::min(ink.top, y / scale);
            ink.bottom = std::max(ink.bottom, (y + 1) / scale);
          }
        }
      }
      inks.push_back(ink);
    }
    cairo_surface_destroy(surface);
    if (const char* keep = std::getenv("ZELVOR_KEEP_PNG")) {
      std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    }
    return inks;
  }
};

TEST_F(DrawnFaceTest, TheMeasureIsTheWidthOfTheDrawnText) {
  // The call-area screen, once its prompt is answered, has nothing over it.
  InterfaceDescription::SetFirstScreen("call-area");
  ASSERT_TRUE(Play("launch\ngrant location\n")) << out.str();
  auto window = phone->Window();
  ASSERT_TRUE(window);
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  auto page = std::make_shared<platform::UIView>(screen);
  page->SetBackgroundColor(platform::UIColor::WhiteColor());
  window->AddSubview(page);

  const std::vector<std::string> texts = {
      "Emergency position: Storgata 1",
      "J\xc3\x86REN FJELLSJ\xc3\x98 PREST\xc3\x98Y",
      "\xce\x97\xcf\x81\xce\xac\xce\xba\xce\xbb\xce\xb5\xce\xb9\xce\xbf "
      "\xce\x9a\xcf\x81\xce\xae\xcf\x84\xce\xb7\xcf\x82", // Ηράκλειο Κρήτης
      "\xd0\x9f\xd0\xb5\xd1\x82\xd1\x80\xd0\xbe\xd0\xbf\xd0\xb0\xd0\xb2\xd0\xbb\xd0\xbe\xd0\xb2"
      "\xd1\x81\xd0\xba\xd0\x9a\xd0\xb0\xd0\xbc", // ПетропавловскКам
      "\xe6\x9d\xb1\xe4\xba\xac\xe9\x83\xbd\xe5\x8d\x83\xe4\xbb\xa3\xe7\x94\xb0"
      "\xe5\x8c\xba 100-0005", // 東京都千代田区 100-0005
      "\xc3\x85gy",            // the highest mark and the lowest tail
  };
  struct Placed {
    std::string text;
    std::shared_ptr<const UIFont> font;
    double measured;
    CGRect frame;
  };
  std::vector<Placed> placed;
  double y = 10;
  for (const auto& font :
       {UIFont::SystemFontOfSize(17.0), UIFont::FontWithName("Helvetica-Bold", 17.0)}) {
    for (const auto& text : texts) {
      const double measured = TextMeasure::Width(text, *font);
      // A label just as wide as the measure and just as high as a line shows its text whole.
      const CGRect frame =
          CGRect::Make(10, y, std::ceil(measured), std::ceil(TextMeasure::LineHeight(*font)));
      auto label = std::make_shared<platform::UILabel>(frame);
      label->SetFont(font);
      label->SetText(text);
      page->AddSubview(label);
      EXPECT_TRUE(label->LaidOutText().Whole) << text;
      placed.push_back({text, font, measured, frame});
      y += 30;
    }
  }
  // Each band reaches a little above and below its frame, to catch ink that leaves it.
  constexpr double Reach = 4.0;
  std::vector<CGRect> bands;
  for (const auto& p : placed) {
    bands.push_back(CGRect::Make(0, p.frame.Origin.Y - Reach, p.frame.Width() + 20,
                                 p.frame.Height() + 2 * Reach));
  }
  const auto lines = ScreenshotWriter::Lines(*phone);
  const auto inks = InkOf(bands);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const auto& p = placed[i];
    const Ink& ink = inks[i];
    SCOPED_TRACE(p.text + " in " + p.font->FontName());
    ASSERT_LT(ink.left, ink.right) << "the text is drawn";
    // The ink lies within the advance: the first and last letters' side bearings are the only
    // room between them, a small part of the size.
    EXPECT_GE(ink.left, p.frame.Origin.X - 0.5);
    EXPECT_LE(ink.right, p.frame.Origin.X + p.measured + 0.5);
    EXPECT_GE(ink.right - ink.left, p.measured - 0.2 * p.font->PointSize());
    // Up and down the ink stays within the frame.
    EXPECT_GE(ink.top, p.frame.Origin.Y - 0.5);
    EXPECT_LE(ink.bottom, p.frame.Origin.Y + p.frame.Height() + 0.5);
    // Where the drawn text says its ink lies, the pixels have it.
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& drawn) {
      return drawn.Text == p.text && drawn.Frame == p.frame;
    });
    ASSERT_NE(line, lines.end());
    EXPECT_FALSE(line->Boxes) << "every glyph comes from a face";
    EXPECT_NEAR(ink.top, line->Ink.Origin.Y, 1.0);
    EXPECT_NEAR(ink.bottom, line->Ink.Origin.Y + line->Ink.Height(), 1.0);
    EXPECT_NEAR(ink.left, line->Ink.Origin.X, 1.0);
    EXPECT_NEAR(ink.right, line->Ink.Origin.X + line->Ink.Width(), 1.0);
  }
  // A frame a little narrower than the measure cannot hold the text.
  auto narrow = std::make_shared<platform::UILabel>(CGRect::Make(0, 0, placed[1].measured - 2, 24));
  narrow->SetFont(placed[1].font);
  narrow->SetText(placed[1].text);
  EXPECT_FALSE(narrow->LaidOutText().Whole);
}

// Beside every SVG the runner writes the same picture as PNG; a PNG it cannot write is an
// error, never a silent gap.
TEST_F(DrawnFaceTest, TheRunnerWritesAPngBesideEachPicture) {
  const TempFolder folder("png");
  const std::string svg = (folder / "screen.svg").string();
  ASSERT_TRUE(Play("launch\nscreenshot " + svg + "\n")) << err.str();
  std::ifstream png((folder / "screen.png").string(), std::ios::binary);
  std::string signature(8, '\0');
  png.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

  std::filesystem::create_directory(folder / "blocked.png");
  EXPECT_FALSE(Play("screenshot " + (folder / "blocked.svg").string() + "\n"));
  EXPECT_TRUE(Has("cannot write the screenshot")) << err.str();
}

} // namespace
} // namespace zelvor::test
