/*
 * Draws the phone's screen as an SVG document and rasterises that document into a PNG beside it. A
 * Drawing walks the window's view tree and then the system panels, appending markup to one stream:
 * View places a view, Content draws it by kind, and text ends up in Runs, which breaks, aligns and
 * styles the lines. The walk shares a running offset, an id counter and a cache of image data.
 * Because the stream is not cleared, a Drawing is good for one Document call. Lines makes the same
 * walk but keeps the positions of the text, not the markup.
 */
#include "app/ScreenshotWriter.h"

#include "core/ConvertHelper.h"
#include "platform/location/CLLocationManager.h"
#include "platform/maps/MKMapView.h"
#include "platform/sim/Phone.h"
#include "platform/sim/SystemPanel.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScreenWalk.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cairo.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <librsvg/rsvg.h>
#include <map>
#include <numbers>
#include <sstream>

namespace zelvor {
namespace {

using platform::CGRect;
using platform::UIColor;

// Colours segmented controls and panel buttons, and steps in where a button or the map gives no
// colour of its own.
constexpr UIColor TintColor = UIColor::FromRGBA(0.0, 0.478, 1.0, 1.0);
constexpr UIColor PlaceholderColor = UIColor::FromRGBA(0.7, 0.7, 0.7, 1.0);
constexpr UIColor MapColor = UIColor::FromRGBA(0.9, 0.89, 0.87, 1.0);
// Disabled controls and labels are drawn in the phone's grey.
constexpr UIColor DisabledColor = UIColor::FromRGBA(0.56, 0.56, 0.58, 1.0);
constexpr double FieldFontSize = 14.0;
constexpr double SegmentCornerRadius = 4.0;

// Text for an XML document: escaped, valid UTF-8, without the control characters XML forbids.
std::string Xml(const std::string& text) {
  std::string out;
  for (const char c : zelvor::core::ConvertHelper::RepairUtf8Text(text)) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&apos;";
      break;
    default:
      // Bytes of longer UTF-8 characters are 0x80 and up; without the cast they could be negative
      // and be dropped. Line feeds go with the other control characters, a tab stays.
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') {
        out += c;
      }
    }
  }
  return out;
}

// Builds a new font and leaves the given one alone: 14 points at a scale of 0.5 become 7.
std::shared_ptr<const platform::UIFont> Scaled(const platform::UIFont& font, double scale) {
  return std::make_shared<const platform::UIFont>(font.FontName(), font.PointSize() * scale);
}

// Returns an attribute with a leading blank, so that it can follow directly on a tag's other
// attributes. TintColor gives #007aff, since 0.478 * 255 rounds to 122, which is 7a. An opacity
// attribute is added when alpha is below 1.
std::string Fill(const UIColor& color, const char* attribute = "fill") {
  const auto channel = [](double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
  };
  std::string text = fmt::format(" {}=\"#{:02x}{:02x}{:02x}\"", attribute, channel(color.Red()),
                                 channel(color.Green()), channel(color.Blue()));
  if (color.Alpha() < 1.0) {
    text += fmt::format(" {}-opacity=\"{:.2f}\"", attribute, std::max(color.Alpha(), 0.0));
  }
  return text;
}

// The faces the device sets text in, regular or bold, as the text engine measured it.
std::string FontAttributes(const std::shared_ptr<const platform::UIFont>& font, double fallback) {
  // The fallback size applies to a null font, which also counts as not bold.
  const double size = font ? font->PointSize() : fallback;
  const bool bold = font && platform::TextMeasure::IsBold(*font);
  return fmt::format(" font-family=\"{}\" font-size=\"{:g}\" font-weight=\"{}\"",
                     platform::TextMeasure::FontFamilies, size, bold ? "bold" : "normal");
}

// State of one walk over the screen. The optional vector belongs to the caller, has to outlive the
// walk and receives an entry for each text line drawn; with null the walk just writes markup.
class Drawing {
public:
  explicit Drawing(platform::Phone& phone,
                   std::vector<ScreenshotWriter::DrawnLine>* lines = nullptr)
      : phone_(phone), drawnLines_(lines) {}

  std::string Document() {
    const CGRect screen = platform::UIScreen::MainScreen().Bounds();
    width_ = screen.Width();
    height_ = screen.Height();
    // The view box has the same size as the picture, so one SVG unit is one point of the screen
    // and frames can be written unconverted.
    out_ << fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:g}\" "
                        "height=\"{1:g}\" viewBox=\"0 0 {0:g} {1:g}\">\n",
                        width_, height_);
    out_ << fmt::format("<rect width=\"{:g}\" height=\"{:g}\" fill=\"#ffffff\"/>\n", width_,
                        height_);
    // SVG paints in document order, so the panels have to come after the window to lie over it.
    // Without a window the page stays white beneath them.
    if (auto window = phone_.Window()) {
      View(*window);
    }
    for (const auto& panel : phone_.Panels()) {
      Panel(panel);
    }
    out_ << "</svg>\n";
    return out_.str();
  }

private:
  // Opens a group whose origin is the view's top left corner, so that everything inside is drawn
  // in the view's own coordinates. A view that is not shown takes its subviews with it.
  void View(platform::UIView& view) {
    if (!platform::ScreenWalk::IsShown(view)) {
      return;
    }
    const CGRect frame = view.Frame();
    const double w = frame.Width();
    const double h = frame.Height();
    out_ << fmt::format("<g transform=\"translate({:g} {:g})", frame.Origin.X, frame.Origin.Y);
    const platform::CGPoint outer = origin_;
    // Adds up the frames' origins for the positions that Runs reports: a view at (5, 5) in a
    // parent at (10, 20) stands at (15, 25). The markup does not need this, as the nested groups
    // add up by themselves.
    origin_ = {origin_.X + frame.Origin.X, origin_.Y + frame.Origin.Y};
    if (!view.Transform().IsIdentity()) {
      // Turns the view about its own centre. The rotation follows the translation in the list, so
      // the centre is given in the view's coordinates. The attribute is still open here and is
      // closed after this block.
      out_ << fmt::format(" rotate({:.1f} {:g} {:g})",
                          view.Transform().RotationAngle() * 180.0 / std::numbers::pi, w / 2,
                          h / 2);
    }
    out_ << "\"";
    if (view.Alpha() < 1.0) {
      out_ << fmt::format(" opacity=\"{:.2f}\"", view.Alpha());
    }
    if (!view.AccessibilityIdentifier().empty()) {
      // Several views may carry one identifier, while ids in a document must differ; the counter
      // makes two views called "cell" into, say, cell-4 and cell-5.
      out_ << " id=\"" << Xml(view.AccessibilityIdentifier()) << "-" << ++ids_ << "\"";
    }
    out_ << ">\n";
    // Opened before the background, so that background, content, subviews and border are all cut
    // to the rounded frame. The same test at the end of the method decides how many groups to
    // close.
    if (view.ClipsToBounds()) {
      out_ << fmt::format("<clipPath id=\"clip{0}\"><rect width=\"{1:g}\" height=\"{2:g}\" "
                          "rx=\"{3:g}\"/></clipPath><g clip-path=\"url(#clip{0})\">\n",
                          ++ids_, w, h, view.Layer().CornerRadius());
    }
    const auto& layer = view.Layer();
    if (const auto color = view.BackgroundColor(); color && color->Alpha() > 0.0) {
      out_ << fmt::format("<rect width=\"{:g}\" height=\"{:g}\" rx=\"{:g}\"{}/>\n", w, h,
                          layer.CornerRadius(), Fill(*color));
    }
    // The order is the stacking order: background, the view's own content, subviews, then the
    // border over them all.
    Content(view, w, h);
    for (const auto& subview : view.Subviews()) {
      View(*subview);
    }
    if (layer.BorderWidth() > 0.0) {
      // The stroke is centred on the frame's edge, so half its width falls outside and is cut off
      // when the view clips.
      out_ << fmt::format("<rect width=\"{:g}\" height=\"{:g}\" rx=\"{:g}\" fill=\"none\" "
                          "stroke-width=\"{:g}\"{}/>\n",
                          w, h, layer.CornerRadius(), layer.BorderWidth(),
                          Fill(layer.BorderColor().value_or(UIColor::BlackColor()), "stroke"));
    }
    out_ << (view.ClipsToBounds() ? "</g></g>\n" : "</g>\n");
    // Siblings are placed from the parent's origin, so it has to be back before the next one is
    // drawn.
    origin_ = outer;
  }

  // Draws what a view shows of itself, in its own coordinates. The casts are unchecked and depend
  // on KindOf matching the class. Plain views, rows and tables have nothing to add to their
  // background and subviews.
  void Content(platform::UIView& view, double w, double h) {
    using platform::ViewKind;
    switch (platform::ScreenWalk::KindOf(view)) {
    case ViewKind::Label:
      Label(static_cast<const platform::UILabel&>(view), w, h);
      break;
    case ViewKind::Field:
      Field(static_cast<const platform::UITextField&>(view), w, h);
      break;
    case ViewKind::Text:
      TextView(static_cast<const platform::UITextView&>(view));
      break;
    case ViewKind::Switch:
      Switch(static_cast<const platform::UISwitch&>(view));
      break;
    case ViewKind::Segments:
      Segments(static_cast<const platform::UISegmentedControl&>(view), w, h);
      break;
    case ViewKind::Button:
      Button(static_cast<const platform::UIButton&>(view), w, h);
      break;
    case ViewKind::Image:
      // An image view without an image draws nothing here, though its background and border still
      // appear.
      if (const auto image = static_cast<const platform::UIImageView&>(view).Image()) {
        Image(image->Name(), w, h);
      }
      break;
    case ViewKind::Spinner:
      Spinner(static_cast<const platform::UIActivityIndicatorView&>(view), w, h);
      break;
    case ViewKind::Overlay:
      Overlay(static_cast<const platform::ProgressHud&>(view), w, h);
      break;
    case ViewKind::NavigationBar:
      // The phone stretches the bar's background image over the whole bar.
      if (auto image =
              static_cast<const platform::UINavigationBar&>(view).BackgroundImageForBarMetrics(
                  platform::UIBarMetrics::Default)) {
        Image(image->Name(), w, h, true);
      }
      break;
    case ViewKind::Map:
      // No tiles here: the map's place is shown as land.
      out_ << fmt::format("<rect width=\"{:g}\" height=\"{:g}\"{}/>\n", w, h, Fill(MapColor));
      // Drawn after the land, which would otherwise cover the dot.
      UserLocation(static_cast<const platform::MKMapView&>(view), w, h);
      break;
    case ViewKind::View:
    case ViewKind::Row:
    case ViewKind::Table:
      break;
    }
  }

  void Field(const platform::UITextField& field, double w, double h) {
    if (field.BorderStyle() != platform::UITextBorderStyle::None) {
      const bool rounded = field.BorderStyle() == platform::UITextBorderStyle::RoundedRect;
      // The stroke is one unit wide and centred on its path. Starting at 0.5 and taking 1 off the
      // size keeps it inside the frame: at a width of 100 it covers 0 to 100.
      out_ << fmt::format("<rect x=\"0.5\" y=\"0.5\" width=\"{:g}\" height=\"{:g}\" "
                          "rx=\"{}\" fill=\"#ffffff\" stroke=\"#c7c7cc\"/>\n",
                          w - 1, h - 1, rounded ? 5 : 0);
    }
    const bool empty = field.Text().empty();
    // The text keeps 4 units free on the left and on the right, hence the width of w - 8.
    Text(empty ? field.Placeholder().value_or("") : field.Text(), {4, 0, w - 8, h},
         platform::UIFont::SystemFontOfSize(FieldFontSize),
         empty ? PlaceholderColor : UIColor::BlackColor(), platform::NSTextAlignment::Left, 1);
  }

  // Drawn at a fixed 51 by 31, whatever the view's frame. The knob's centre is at 15.5 when off
  // and at 51 - 15.5 = 35.5 when on.
  void Switch(const platform::UISwitch& toggle) {
    const double r = 15.5;
    out_ << fmt::format("<rect width=\"51\" height=\"31\" rx=\"{:g}\"{}/>\n", r,
                        Fill(toggle.IsOn() ? UIColor::FromRGBA(0.3, 0.85, 0.39, 1.0)
                                           : UIColor::FromRGBA(0.9, 0.9, 0.9, 1.0)));
    out_ << fmt::format("<circle cx=\"{:g}\" cy=\"{:g}\" r=\"13.5\" fill=\"#ffffff\" "
                        "stroke=\"#cccccc\"/>\n",
                        toggle.IsOn() ? 51 - r : r, r);
  }

  // Stacks the background image for the button's state, the current image and the title, each
  // where there is one. The title is centred over the whole button, not beside the image.
  void Button(const platform::UIButton& button, double w, double h) {
    if (auto image = button.BackgroundImageForState(button.State())) {
      Image(image->Name(), w, h);
    }
    if (auto image = button.CurrentImage()) {
      Image(image->Name(), w, h);
    }
    const auto title = button.CurrentTitle();
    if (!title || title->empty()) {
      return;
    }
    // Used for the parts of the title that have no colour of their own. A disabled button is grey
    // whatever colour its state names.
    const UIColor color = button.IsEnabled()
                              ? button.TitleColorForState(button.State()).value_or(TintColor)
                              : DisabledColor;
    auto text = button.AttributedTitleForState(button.State())
                    .value_or(platform::NSAttributedString(*title));
    // The state's colour wins over the runs' when the button is disabled.
    if (!button.IsEnabled()) {
      // Covers the whole title, since a run's own colour takes precedence over the colour handed
      // to Runs.
      text.AddForegroundColor(DisabledColor, {0, text.Length()});
    }
    Runs(text, {0, 0, w, h}, *platform::UIButton::TitleFont(), color,
         platform::NSTextAlignment::Center, 1, 1.0);
  }

  // The user's dot with its accuracy circle, as the map shows it: only with a fix the app may
  // have, and only where the map's region holds it.
  void UserLocation(const platform::MKMapView& map, double w, double h) {
    auto& location = phone_.Location();
    const auto status = location.Status();
    const auto fix = location.LastFix();
    // A missing fix, location services switched off, a status that does not allow location or a
    // map that does not show the user: one of these is enough to leave the dot out.
    if (!map.ShowsUserLocation() || !fix || !location.ServicesEnabled() ||
        !platform::CLAuthorizationStatusAllowsLocation(status)) {
      return;
    }
    const auto region = map.Region();
    const auto at = fix->Coordinate();
    // Longitude is spread evenly over the width. On a map 320 wide with a span of 0.02, a fix
    // 0.005 east of the centre lands at 160 + 0.005 / 0.02 * 320 = 240.
    const double x =
        w / 2 + (at.Longitude - region.Center.Longitude) / region.Span.LongitudeDelta * w;
    // The sign is turned round, because latitude grows to the north while y grows downwards.
    const double y = h / 2 - (at.Latitude - region.Center.Latitude) / region.Span.LatitudeDelta * h;
    // Also false for a span of zero, which gives no number.
    if (!(x >= 0.0 && x <= w && y >= 0.0 && y <= h)) {
      return;
    }
    // With an accuracy of zero or less the radius stays 0, and the dot appears without a circle.
    double radius = 0.0;
    if (const double accuracy = fix->HorizontalAccuracy(); accuracy > 0.0) {
      // Far beyond any map the app shows.
      constexpr double LargestCircle = 1.0e6;
      // The region is twice the accuracy high, so half its latitude span is the radius in degrees.
      // With 0.002 on a map spanning 0.02 and 480 high, that is 0.001 / 0.02 * 480 = 24.
      const auto circle = platform::MKCoordinateRegion::MakeWithDistance(
          at, 2.0 * std::min(accuracy, LargestCircle), 0.0);
      radius =
          std::min(circle.Span.LatitudeDelta / 2.0 / region.Span.LatitudeDelta * h, std::max(w, h));
    }
    const UIColor given = map.TintColor().value_or(TintColor);
    // An alpha below 1 would make Fill add an opacity attribute of its own. The circle below sets
    // one already, and an attribute given twice makes the XML invalid.
    const UIColor tint = UIColor::FromRGBA(given.Red(), given.Green(), given.Blue(), 1.0);
    out_ << fmt::format("<g id=\"user-location\" transform=\"translate({:.1f} {:.1f})\">\n"
                        "<circle r=\"{:.1f}\"{} fill-opacity=\"0.15\"{} stroke-opacity=\"0.5\"/>\n"
                        "<circle r=\"9\" fill=\"#ffffff\"/><circle r=\"6.5\"{}/></g>\n",
                        x, y, radius, Fill(tint), Fill(tint, "stroke"), Fill(tint));
  }

  // The label's own line breaks, font scale and runs, clipped to its frame as the label clips.
  void Label(const platform::UILabel& label, double w, double h) {
    const auto text = label.AttributedText();
    // Returning here avoids an empty clip group and a layout of no text.
    if (text.String().empty()) {
      return;
    }
    // Only the lines the frame holds are laid out; the clip cuts at the sides, as a line of a
    // frame a little lower than the font's line still shows whole.
    const double over = h;
    // The clip reaches one frame height above and below: for a height of 20 it runs from -20 to
    // 40. A line slightly taller than the frame thus keeps its top and bottom.
    out_ << fmt::format("<clipPath id=\"clip{0}\"><rect y=\"{1:g}\" width=\"{2:g}\" "
                        "height=\"{3:g}\"/></clipPath><g clip-path=\"url(#clip{0})\">\n",
                        ++ids_, -over, w, h + 2 * over);
    auto shown = text;
    if (!label.IsEnabled()) {
      // Recolours every run, as a run's own colour would otherwise show through the grey.
      shown.AddForegroundColor(DisabledColor, {0, shown.Length()});
    }
    // Handing over the label makes Runs take the label's layout; the scale of 1.0 and the line
    // limit given here are then not used.
    Runs(shown, {0, 0, w, h}, *label.Font(), label.IsEnabled() ? label.TextColor() : DisabledColor,
         label.TextAlignment(), label.NumberOfLines(), 1.0, &label);
    out_ << "</g>\n";
  }

  // Lines of an attributed text, each run in its own font weight, size and colour. A label's
  // lines are those it lays out; other texts are broken here in the same way.
  void Runs(const platform::NSAttributedString& text, CGRect box, const platform::UIFont& font,
            const UIColor& color, platform::NSTextAlignment alignment, int maxLines, double scale,
            const platform::UILabel* label = nullptr, bool fromTop = false) {
    using platform::TextMeasure;
    std::vector<TextMeasure::Line> lines;
    double lineHeight = TextMeasure::LineHeight(font) * scale;
    bool whole = true;
    if (label != nullptr) {
      // The label's layout replaces the scale passed in, and its line height is used as it stands,
      // without multiplying by the scale.
      auto layout = label->LaidOutText();
      lines = std::move(layout.Lines);
      scale = layout.FontScale;
      lineHeight = layout.LineHeight;
      whole = layout.Whole;
    } else {
      // Lines are broken in unscaled units, so the box is divided by the scale: a box of 100 at
      // 0.5 offers room for 200.
      lines = TextMeasure::BreakLines(text, font, box.Width() / scale, maxLines);
      // A line is as high as its largest run.
      for (std::size_t unit = 0; unit < text.Length(); ++unit) {
        if (const auto run = text.AttributesAt(unit).Font) {
          // The tallest run anywhere in the text sets one height for all its lines, so the spacing
          // stays even.
          lineHeight = std::max(lineHeight, TextMeasure::LineHeight(*run) * scale);
        }
      }
    }
    const std::string& bytes = text.String();
    // librsvg sets a text's y as its baseline, whatever the baseline attributes say: each line's
    // baseline is placed from the face's own ascent and descent.
    const double top = fromTop ? box.Origin.Y
                               : box.Origin.Y + box.Height() / 2 -
                                     lineHeight * static_cast<double>(lines.size()) / 2;
    // Two lines of 20 centred in a box 100 high start at 50 - 20 = 30. The baseline lies within
    // the first line, and later ones follow one line height apart.
    double y = top + TextMeasure::Baseline(*Scaled(font, scale), lineHeight);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const auto& line = lines[n];
      double x = box.Origin.X;
      // The measured width is unscaled. A scaled line of 60 centred in a box of 100 moves right by
      // 20.
      const double width = line.Width * scale;
      if (alignment == platform::NSTextAlignment::Center) {
        x += (box.Width() - width) / 2;
      } else if (alignment == platform::NSTextAlignment::Right) {
        x += box.Width() - width;
      }
      // The two rectangles are in screen coordinates, so origin_ is added. The ink's offsets count
      // from the line's start and its baseline and are scaled like the glyphs.
      if (drawnLines_ != nullptr) {
        drawnLines_->push_back(
            {bytes.substr(line.Begin, line.End - line.Begin),
             CGRect::Make(origin_.X + box.Origin.X, origin_.Y + box.Origin.Y, box.Width(),
                          box.Height()),
             CGRect::Make(origin_.X + x + line.InkLeft * scale, origin_.Y + y + line.InkTop * scale,
                          (line.InkRight - line.InkLeft) * scale,
                          (line.InkBottom - line.InkTop) * scale),
             line.Boxes});
      }
      // Spaces are text: the measure counts them, so the picture keeps them.
      out_ << fmt::format("<text x=\"{:g}\" y=\"{:g}\" xml:space=\"preserve\"{}{}>", x, y,
                          FontAttributes(Scaled(font, scale), 0), Fill(color));
      // Runs: stretches of one font and colour.
      std::size_t unit = platform::Utf16::Length(std::string_view(bytes).substr(0, line.Begin));
      // Two counters run side by side: positions in the string are bytes, while attributes are
      // looked up by UTF-16 unit.
      std::size_t runStart = line.Begin;
      std::string runKey;
      std::string runAttributes;
      // Writes the bytes since runStart as one tspan in the look of the run that is ending, then
      // starts the next run at end. An empty stretch writes nothing, which covers the first
      // character of a line.
      const auto flush = [&](std::size_t end) {
        if (end > runStart) {
          out_ << "<tspan" << runAttributes << ">" << Xml(bytes.substr(runStart, end - runStart))
               << "</tspan>";
        }
        runStart = end;
      };
      for (std::size_t at = line.Begin; at < line.End;) {
        std::size_t next = at + 1;
        // Moves to the start of the next character: UTF-8 continuation bytes have 10 as their top
        // two bits.
        while (next < line.End && (static_cast<unsigned char>(bytes[next]) & 0xC0) == 0x80) {
          ++next;
        }
        // Past the last unit the default attributes apply, which means the base font and colour.
        const auto attributes =
            unit < text.Length() ? text.AttributesAt(unit) : platform::TextAttributes{};
        // The finished attribute text serves as the key, so neighbouring characters that look
        // alike share a tspan even when their attributes come from different runs.
        const std::string key =
            FontAttributes(Scaled(attributes.Font ? *attributes.Font : font, scale), 0) +
            Fill(attributes.ForegroundColor.value_or(color)) +
            (attributes.Link ? " text-decoration=\"underline\"" : "");
        if (key != runKey) {
          // Has to come before the new attributes are stored, as flush still writes the previous
          // run.
          flush(at);
          runKey = key;
          runAttributes = key;
        }
        // A character of four UTF-8 bytes takes two UTF-16 units, a shorter one takes one.
        // Counting wrongly here would shift the looks of all that follows in the line.
        unit += next - at == 4 ? 2 : 1;
        at = next;
      }
      // The loop writes a run when the look changes, so the line's last run is still pending.
      flush(line.End);
      // A label that cannot show all of its text ends its last line with an ellipsis.
      if (!whole && n + 1 == lines.size()) {
        // Has no attributes of its own and so takes the font and colour of the surrounding text
        // element.
        out_ << "<tspan>\u2026</tspan>";
      }
      out_ << "</text>\n";
      y += lineHeight;
    }
  }

  // A text view's runs in their fonts and colours, from the top of its text container; links
  // in the view's link look, underlined.
  void TextView(const platform::UITextView& view) {
    // Takes the text with the link look already applied; Runs adds the underline for runs that
    // carry a link.
    auto text = view.LinkedText();
    if (text.String().empty()) {
      return;
    }
    const auto box = view.TextBox();
    // The last argument starts the lines at the top of the box instead of centring them in its
    // height. A view without a font falls back to 12 points.
    Runs(text, box, view.Font() ? *view.Font() : *platform::UIFont::SystemFontOfSize(12.0),
         view.TextColor(), platform::NSTextAlignment::Left, 0, 1.0, nullptr, true);
  }

  // A spinner's twelve spokes, the darkest leading; a turning one turns: the picture catches
  // it where the phone's clock has brought it, a spoke a twelfth of a second, and a viewer
  // that plays animations turns it on.
  void Spinner(const platform::UIActivityIndicatorView& spinner, double w, double h) {
    if (!spinner.IsAnimating() && spinner.HidesWhenStopped()) {
      return;
    }
    // Half the shorter side less 1, but at least 4: a spinner of 20 by 20 gets a radius of 9.
    const double r = std::max(4.0, std::min(w, h) / 2 - 1);
    out_ << fmt::format("<g transform=\"translate({:g} {:g})\">", w / 2, h / 2);
    if (spinner.IsAnimating()) {
      constexpr long long SpokeMicros = 1'000'000 / 12;
      // A spoke lasts 83333 microseconds. At an uptime of 250000 the quotient is 3, which gives 90
      // degrees; the remainder by 12 starts over after a full turn.
      const int angle =
          static_cast<int>(phone_.GetClock()->Uptime().count() / SpokeMicros % 12 * 30);
      out_ << fmt::format("<g class=\"turning\" transform=\"rotate({0})\">"
                          "<animateTransform attributeName=\"transform\" type=\"rotate\" "
                          "values=\"{0};{1}\" dur=\"1s\" repeatCount=\"indefinite\" "
                          "calcMode=\"discrete\"/>",
                          angle, angle + 360);
    } else {
      out_ << "<g>";
    }
    for (int i = 0; i < 12; ++i) {
      // While turning, the spokes fade from 1.0 to 1 - 11 * 0.07 = 0.23; at rest they share one
      // opacity.
      const double opacity = spinner.IsAnimating() ? 1.0 - i * 0.07 : 0.35;
      // A spoke runs from 0.45 of the radius out to the rim. Each is turned 30 degrees back from
      // the one before, so the fading tail trails the clockwise turn.
      out_ << fmt::format("<line x1=\"0\" y1=\"{:g}\" x2=\"0\" y2=\"{:g}\" stroke=\"#8e8e93\" "
                          "stroke-width=\"{:g}\" stroke-linecap=\"round\" "
                          "stroke-opacity=\"{:.2f}\" transform=\"rotate({})\"/>",
                          -r * 0.45, -r, std::max(1.5, r / 6), opacity, -30 * i);
    }
    out_ << "</g></g>\n";
  }

  // Wraps a plain string as an attributed text without runs, so the given font and colour hold for
  // all of it. A null font falls back to 17 points.
  void Text(const std::string& text, CGRect box,
            const std::shared_ptr<const platform::UIFont>& font, const UIColor& color,
            platform::NSTextAlignment alignment, int maxLines, bool fromTop = false) {
    if (text.empty()) {
      return;
    }
    Runs(platform::NSAttributedString(text), box,
         font ? *font : *platform::UIFont::SystemFontOfSize(17.0), color, alignment, maxLines, 1.0,
         nullptr, fromTop);
  }

  void Segments(const platform::UISegmentedControl& control, double w, double h) {
    // At least 1, so that a control without segments does not divide by zero; the loop below uses
    // the real number and then draws none.
    const int count = std::max(control.NumberOfSegments(), 1);
    const double segment = w / count;
    // The selected segment fills its part of the control's rounded outline, corners included.
    const int clip = ++ids_;
    out_ << fmt::format("<clipPath id=\"clip{}\"><rect width=\"{:g}\" height=\"{:g}\" "
                        "rx=\"{:g}\"/></clipPath>\n",
                        clip, w, h, SegmentCornerRadius);
    for (int i = 0; i < control.NumberOfSegments(); ++i) {
      const bool selected = i == control.SelectedSegmentIndex();
      if (selected) {
        // In a control 300 wide with three segments, segment 1 covers 100 to 200. The clip spans
        // the whole control, so just the outer corners of the end segments are rounded.
        out_ << fmt::format("<rect x=\"{:g}\" width=\"{:g}\" height=\"{:g}\" "
                            "clip-path=\"url(#clip{})\"{}/>\n",
                            segment * i, segment, h, clip, Fill(TintColor));
      }
      Text(control.TitleForSegmentAtIndex(i).value_or(""), {segment * i, 0, segment, h},
           platform::UISegmentedControl::TitleFont(), selected ? UIColor::WhiteColor() : TintColor,
           platform::NSTextAlignment::Center, 1);
    }
    // Drawn last, so that the fill of the selected segment does not cover the outline.
    out_ << fmt::format("<rect width=\"{:g}\" height=\"{:g}\" rx=\"{:g}\" fill=\"none\"{}/>\n", w,
                        h, SegmentCornerRadius, Fill(TintColor, "stroke"));
  }

  void Overlay(const platform::ProgressHud& overlay, double w, double h) {
    if (overlay.DimBackground()) {
      out_ << fmt::format("<rect width=\"{:g}\" height=\"{:g}\" fill=\"#000000\" "
                          "fill-opacity=\"0.4\"/>\n",
                          w, h);
    }
    const double pw = 160;
    const double ph = overlay.Mode() == platform::ProgressHudMode::Text ? 50 : 100;
    // Centres the panel in the view: in 320 by 480 a panel 100 high starts at (80, 190).
    const CGRect panel{{(w - pw) / 2, (h - ph) / 2}, {pw, ph}};
    out_ << fmt::format("<rect x=\"{:g}\" y=\"{:g}\" width=\"{:g}\" height=\"{:g}\" rx=\"10\" "
                        "fill=\"#000000\" fill-opacity=\"0.8\"/>\n",
                        panel.Origin.X, panel.Origin.Y, pw, ph);
    // Modes other than plain text get a dashed ring in the upper part, which is why their panel is
    // twice as high.
    if (overlay.Mode() != platform::ProgressHudMode::Text) {
      out_ << fmt::format("<circle cx=\"{:g}\" cy=\"{:g}\" r=\"14\" fill=\"none\" "
                          "stroke=\"#ffffff\" stroke-width=\"3\" stroke-dasharray=\"6 4\"/>\n",
                          w / 2, panel.Origin.Y + 35);
    }
    // The label's box starts 40 above the panel's lower edge and is 36 high, which leaves 4 below
    // it.
    Text(overlay.LabelText(), {panel.Origin.X + 8, panel.Origin.Y + ph - 40, pw - 16, 36},
         platform::UIFont::SystemFontOfSize(14.0), UIColor::WhiteColor(),
         platform::NSTextAlignment::Center, 2);
  }

  // A panel over the dimmed screen, where the system lays it out.
  void Panel(const platform::SystemPanel& panel) {
    // Written before the panel's group is opened, so it covers the whole screen. With several
    // panels, a later one also dims those beneath it.
    out_ << fmt::format("<rect width=\"{:g}\" height=\"{:g}\" fill=\"#000000\" "
                        "fill-opacity=\"0.4\"/>\n",
                        width_, height_);
    const CGRect frame = panel.Frame;
    // The panel's frames are in screen coordinates, while the group below is already moved to the
    // panel. For a panel at (25, 200), a button at (25, 300) becomes (0, 100).
    const auto at = [&](const CGRect& r) {
      return CGRect::Make(r.Origin.X - frame.Origin.X, r.Origin.Y - frame.Origin.Y, r.Width(),
                          r.Height());
    };
    out_ << fmt::format(
        "<g transform=\"translate({:g} {:g})\" id=\"{}-{}\">\n", frame.Origin.X, frame.Origin.Y,
        panel.PanelKind == platform::SystemPanel::Kind::Prompt ? "prompt" : "alert", ++ids_);
    // Panels are not reached through View, so the offset for reported text lines is set here by
    // hand and cleared again at the end.
    origin_ = frame.Origin;
    out_ << fmt::format("<rect width=\"{:g}\" height=\"{:g}\" rx=\"13\" fill=\"#f8f8f8\"/>\n",
                        frame.Width(), frame.Height());
    Text(panel.Title, at(panel.TitleFrame), platform::SystemPanel::TitleFont(),
         UIColor::BlackColor(), platform::NSTextAlignment::Center, 0);
    Text(panel.Message, at(panel.MessageFrame), platform::SystemPanel::MessageFont(),
         UIColor::BlackColor(), platform::NSTextAlignment::Center, 0);
    const bool sideBySide = panel.Buttons.size() == 2;
    for (std::size_t i = 0; i < panel.Buttons.size(); ++i) {
      // Buttons and their frames are parallel lists, so there has to be a frame for every button.
      const CGRect button = at(panel.ButtonFrames[i]);
      const double bx = button.Origin.X;
      const double by = button.Origin.Y;
      out_ << fmt::format("<line x1=\"{:g}\" y1=\"{:g}\" x2=\"{:g}\" y2=\"{:g}\" "
                          "stroke=\"#cccccc\"/>\n",
                          bx, by, bx + button.Width(), by);
      // Two buttons share a row and need an upright divider at the left edge of the second.
      if (sideBySide && i == 1) {
        out_ << fmt::format("<line x1=\"{0:g}\" y1=\"{1:g}\" x2=\"{0:g}\" y2=\"{2:g}\" "
                            "stroke=\"#cccccc\"/>\n",
                            bx, by, by + button.Height());
      }
      Text(panel.Buttons[i], button, platform::SystemPanel::ButtonFont(), TintColor,
           platform::NSTextAlignment::Center, 1);
    }
    out_ << "</g>\n";
    origin_ = {};
  }

  // The bundle's image file, embedded; a missing file leaves the place empty. The image keeps
  // its shape, centred in the place, unless stretched over it.
  void Image(const std::string& name, double w, double h, bool stretched = false) {
    const std::string data = ImageData(name);
    if (data.empty()) {
      return;
    }
    // Without the attribute SVG fits the image into the place, keeps its proportions and centres
    // it, which is its default.
    out_ << fmt::format("<image width=\"{:g}\" height=\"{:g}\"{} href=\"{}\"/>\n", w, h,
                        stretched ? " preserveAspectRatio=\"none\"" : "", data);
  }

  std::string ImageData(const std::string& name) {
    if (const auto known = images_.find(name); known != images_.end()) {
      return known->second;
    }
    // The entry is made before the search, so a name without a file is remembered as empty and the
    // folder is not read for it again.
    std::string& data = images_[name];
    std::error_code error;
    const auto folder = phone_.ResourcesFolder() / platform::UIImage::ImagesFolder;
    // With an error code a folder that cannot be opened gives an empty loop instead of an
    // exception, and the image is left out.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      // Names are compared without their extension, so "logo" finds logo.png.
      if (entry.path().stem() != name) {
        continue;
      }
      std::ifstream file(entry.path(), std::ios::binary);
      // The extra brackets around the first argument keep this from being read as the declaration
      // of a function.
      const std::string bytes((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
      const std::string extension = entry.path().extension().string();
      // An extension other than .svg and .png, compared with case, is labelled as JPEG.
      const char* type = extension == ".svg"   ? "image/svg+xml"
                         : extension == ".png" ? "image/png"
                                               : "image/jpeg";
      // Embedding the bytes makes the SVG independent of the bundle's folder, and WritePng can
      // render it from memory.
      data =
          fmt::format("data:{};base64,{}", type, zelvor::core::ConvertHelper::Base64Encode(bytes));
      break;
    }
    return data;
  }

  platform::Phone& phone_;
  std::vector<ScreenshotWriter::DrawnLine>* drawnLines_;
  // Where the view being drawn stands on the screen.
  platform::CGPoint origin_{};
  std::ostringstream out_;
  double width_ = 0.0;
  double height_ = 0.0;
  // One counter serves views, clip paths and panels, so a clip path's number is not given out
  // twice within a document.
  int ids_ = 0;
  std::map<std::string, std::string> images_;
};

} // namespace

std::string ScreenshotWriter::Svg(platform::Phone& phone) { return Drawing(phone).Document(); }

std::vector<ScreenshotWriter::DrawnLine> ScreenshotWriter::Lines(platform::Phone& phone) {
  std::vector<DrawnLine> lines;
  // The document itself is dropped; what counts is that the walk fills the vector.
  Drawing(phone, &lines).Document();
  return lines;
}

bool ScreenshotWriter::Write(platform::Phone& phone, const std::string& path, std::string& error) {
  const std::string svg = Svg(phone);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) {
    file << svg;
    // Closing before the test below brings out errors that appear when the buffered rest is
    // written.
    file.close();
  }
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  // "shots/a.svg" gets its PNG as "shots/a.png". If that fails the method returns false, but the
  // SVG stays in place.
  return WritePng(svg, std::filesystem::path(path).replace_extension(".png").string(), error);
}

bool ScreenshotWriter::WritePng(const std::string& svg, const std::string& path,
                                std::string& error) {
  // GLib expects the error pointer to be null on entry and allocates an error when a call fails;
  // the code here then has to free it.
  GError* failure = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
  // Builds the message from what failed and GLib's detail, if there is one, and frees the error.
  // It captures failure by reference and so sees one set after this point.
  const auto failed = [&](const std::string& what) {
    error = what + (failure != nullptr ? std::string(": ") + failure->message : std::string());
    if (failure != nullptr) {
      g_error_free(failure);
    }
    return false;
  };
  if (handle == nullptr) {
    return failed("the drawing cannot be read");
  }
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  // The surface is measured in pixels, the screen's points times PngScale cut to whole numbers.
  // The context is scaled by the same factor, so the viewport can stay in points.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(screen.Width() * PngScale),
                                 static_cast<int>(screen.Height() * PngScale));
  cairo_t* context = cairo_create(surface);
  cairo_scale(context, PngScale, PngScale);
  const RsvgRectangle viewport{0, 0, screen.Width(), screen.Height()};
  const bool drawn = rsvg_handle_render_document(handle, context, &viewport, &failure) != FALSE;
  // Context and handle are finished with once the drawing is done; the surface has to live on
  // until the PNG is written.
  cairo_destroy(context);
  g_object_unref(handle);
  // Nothing is written when rendering failed. The success status is then just a filler, which is
  // why drawn is tested first below.
  const cairo_status_t written =
      drawn ? cairo_surface_write_to_png(surface, path.c_str()) : CAIRO_STATUS_SUCCESS;
  // Released before the two failure returns below, so that neither leaks the surface.
  cairo_surface_destroy(surface);
  if (!drawn) {
    return failed("the drawing cannot be rasterised");
  }
  if (written != CAIRO_STATUS_SUCCESS) {
    return failed(cairo_status_to_string(written));
  }
  return true;
}

} // namespace zelvor
