#include "platform/ui/TextMeasure.h"

#include "platform/base/Utf8.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace platform {
namespace {

template <typename T, void (*Free)(T*)> struct Deleter {
  void operator()(T* p) const { Free(p); }
};
void UnrefObject(void* object) { g_object_unref(object); }
using Layout = std::unique_ptr<PangoLayout, Deleter<void, UnrefObject>>;
using Attributes = std::unique_ptr<PangoAttrList, Deleter<PangoAttrList, pango_attr_list_unref>>;
using Description = std::unique_ptr<PangoFontDescription,
                                    Deleter<PangoFontDescription, pango_font_description_free>>;
using Pattern = std::unique_ptr<FcPattern, Deleter<FcPattern, FcPatternDestroy>>;

// One context for the process: the engine's objects are not shared between threads, so every
// use holds the lock. Glyphs are placed unhinted, so that widths grow in proportion to the size,
// as they do where the picture is drawn.
class Engine {
public:
  static Engine& Instance() {
    static Engine engine;
    return engine;
  }

  std::mutex lock;

  Layout NewLayout() { return Layout(pango_layout_new(context_)); }
  PangoContext* Context() { return context_; }

private:
  Engine() {
    TextMeasure::RequireFont();
    // Kept for the whole process: the engine's font caches live as long.
    PangoFontMap* map = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
  }

  PangoContext* context_ = nullptr;
};

PangoWeight Weight(const UIFont& font) {
  return TextMeasure::IsBold(font) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL;
}

int PangoUnits(double points) {
  return static_cast<int>(std::lround(std::clamp(points, 0.0, 1.0e6) * PANGO_SCALE));
}

// The text's first bytes (at least limit of them, to the end of a character) laid out in one
// line or broken at width (none: one line per paragraph). Bytes that are not UTF-8 stand as '?',
// so that byte positions stay those of the text.
Layout Lay(Engine& engine, const NSAttributedString& text, const UIFont& defaultFont,
           std::optional<double> width, std::size_t limit = std::string::npos) {
  std::string bytes = text.String().substr(0, limit);
  // The cut may fall inside a character: it is completed.
  while (bytes.size() < text.String().size() &&
         (static_cast<unsigned char>(text.String()[bytes.size()]) & 0xC0) == 0x80) {
    bytes += text.String()[bytes.size()];
  }
  Attributes attributes(pango_attr_list_new());
  std::size_t unit = 0;
  std::size_t runStart = 0;
  const UIFont* runFont = nullptr;
  const auto flush = [&](std::size_t end) {
    if (runFont != nullptr && end > runStart) {
      for (PangoAttribute* attribute :
           {pango_attr_size_new_absolute(PangoUnits(runFont->PointSize())),
            pango_attr_weight_new(Weight(*runFont))}) {
        attribute->start_index = static_cast<guint>(runStart);
        attribute->end_index = static_cast<guint>(end);
        pango_attr_list_insert(attributes.get(), attribute);
      }
    }
    runStart = end;
  };
  std::shared_ptr<const UIFont> held;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, at);
    if (length == 1 && static_cast<unsigned char>(bytes[at]) >= 0x80) {
      bytes[at] = '?';
    }
    auto font = unit < text.Length() ? text.AttributesAt(unit).Font : nullptr;
    const UIFont* wanted = font ? font.get() : &defaultFont;
    if (runFont == nullptr || !(*wanted == *runFont)) {
      flush(at);
      held = font;
      runFont = wanted;
    }
    unit += length == 4 ? 2 : 1;
    at += length;
  }
  flush(bytes.size());
  // A word broken for want of room breaks without a hyphen, as the picture draws it.
  pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(FALSE));

  Layout layout = engine.NewLayout();
  Description description(pango_font_description_new());
  pango_font_description_set_family(description.get(), TextMeasure::FontFamilies);
  pango_font_description_set_weight(description.get(), Weight(defaultFont));
  pango_font_description_set_absolute_size(description.get(), PangoUnits(defaultFont.PointSize()));
  pango_layout_set_font_description(layout.get(), description.get());
  pango_layout_set_text(layout.get(), bytes.data(), static_cast<int>(bytes.size()));
  pango_layout_set_attributes(layout.get(), attributes.get());
  if (width) {
    pango_layout_set_width(layout.get(), std::max(PangoUnits(*width), 1));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  return layout;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// What is laid out first of a long text, and how much more each time it proves too little.
constexpr std::size_t FirstPart = 1024;
constexpr std::size_t PartGrowth = 4;
// No line of a label holds more bytes than this: a text of invisible characters, which never
// fills a line, is laid out no further.
constexpr std::size_t LongestLine = 8192;

std::vector<TextMeasure::Line> LinesOf(const Layout& layout, const std::string& bytes,
                                       std::size_t maxLines) {
  std::vector<TextMeasure::Line> lines;
  for (GSList* item = pango_layout_get_lines_readonly(layout.get()); item != nullptr;
       item = item->next) {
    if (lines.size() >= maxLines) {
      break;
    }
    auto* line = static_cast<PangoLayoutLine*>(item->data);
    const auto begin = static_cast<std::size_t>(line->start_index);
    std::size_t end = begin + static_cast<std::size_t>(line->length);
    // Spaces at a line's end take no room; a line of nothing but the spaces of a break is none.
    while (end > begin && IsSpace(bytes[end - 1])) {
      --end;
    }
    if (end == begin && line->is_paragraph_start == 0) {
      continue;
    }
    int from = 0;
    int to = 0;
    pango_layout_line_index_to_x(line, static_cast<int>(begin), FALSE, &from);
    pango_layout_line_index_to_x(line, static_cast<int>(end), FALSE, &to);
    PangoRectangle ink{};
    pango_layout_line_get_extents(line, &ink, nullptr);
    bool boxes = false;
    for (GSList* run = line->runs; run != nullptr && !boxes; run = run->next) {
      const auto* glyphs = static_cast<PangoGlyphItem*>(run->data)->glyphs;
      for (int i = 0; i < glyphs->num_glyphs; ++i) {
        boxes = boxes || (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
      }
    }
    const auto points = [](int units) { return static_cast<double>(units) / PANGO_SCALE; };
    lines.push_back({begin, end, points(std::abs(to - from)), points(ink.x - std::min(from, to)),
                     points(ink.x + ink.width - std::min(from, to)), points(ink.y),
                     points(ink.y + ink.height), boxes});
  }
  return lines;
}

} // namespace

std::string TextMeasure::FontFile(const std::string& family, bool bold) {
  static std::mutex lock;
  const std::scoped_lock held(lock);
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* found = nullptr;
  FcChar8* file = nullptr;
  int weight = 0;
  // Font configuration always offers some face; only the family itself will do.
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch ||
      family != reinterpret_cast<const char*>(found) ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch ||
      (weight >= FC_WEIGHT_BOLD) != bold) {
    throw std::runtime_error("the font '" + family + (bold ? " Bold" : "") +
                             "' that the screen is drawn in is not installed (Debian package " +
                             (family == FallbackFamily ? FallbackPackage : FontPackage) + ")");
  }
  return reinterpret_cast<const char*>(file);
}

void TextMeasure::RequireFont() {
  FontFile(FontFamily, false);
  FontFile(FontFamily, true);
  FontFile(FallbackFamily, false);
}

bool TextMeasure::IsBold(const UIFont& font) {
  const std::string& name = font.FontName();
  return name.find("Bold") != std::string::npos || name.find("Heavy") != std::string::npos ||
         name.find("Black") != std::string::npos;
}

double TextMeasure::Width(std::string_view text, const UIFont& font) {
  return Width(NSAttributedString(std::string(text)), font);
}

double TextMeasure::Width(const NSAttributedString& text, const UIFont& defaultFont) {
  return WidthUpTo(text, defaultFont, std::numeric_limits<double>::infinity());
}

double TextMeasure::WidthUpTo(const NSAttributedString& text, const UIFont& defaultFont,
                              double limit) {
  const std::string& bytes = text.String();
  if (bytes.empty()) {
    return 0.0;
  }
  Engine& engine = Engine::Instance();
  const std::scoped_lock held(engine.lock);
  // Without a limit the whole text is measured at once.
  for (std::size_t part = std::isfinite(limit) ? FirstPart : bytes.size();; part *= PartGrowth) {
    const Layout layout = Lay(engine, text, defaultFont, std::nullopt, part);
    int width = 0;
    pango_layout_get_size(layout.get(), &width, nullptr);
    const double points = static_cast<double>(width) / PANGO_SCALE;
    if (part >= bytes.size() || points > limit) {
      return points;
    }
  }
}

double TextMeasure::Baseline(const UIFont& font, double lineHeight) {
  Engine& engine = Engine::Instance();
  const std::scoped_lock held(engine.lock);
  Description description(pango_font_description_new());
  pango_font_description_set_family(description.get(), FontFamily);
  pango_font_description_set_weight(description.get(), Weight(font));
  pango_font_description_set_absolute_size(description.get(), PangoUnits(font.PointSize()));
  double ascent = font.PointSize();
  double descent = 0.0;
  if (PangoFont* face = pango_context_load_font(engine.Context(), description.get())) {
    PangoFontMetrics* metrics = pango_font_get_metrics(face, nullptr);
    ascent = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    descent = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    g_object_unref(face);
  }
  return (lineHeight - ascent - descent) / 2.0 + ascent;
}

std::size_t TextMeasure::MostBytesRead(int maxLines) {
  return LongestLine * (static_cast<std::size_t>(std::max(maxLines, 1)) + 2) + FirstPart;
}

std::vector<TextMeasure::Line> TextMeasure::BreakLines(const NSAttributedString& text,
                                                       const UIFont& defaultFont, double width,
                                                       int maxLines) {
  const std::string& bytes = text.String();
  if (bytes.empty()) {
    return {};
  }
  const std::size_t wanted =
      maxLines > 0 ? static_cast<std::size_t>(maxLines) : std::numeric_limits<std::size_t>::max();
  Engine& engine = Engine::Instance();
  const std::scoped_lock held(engine.lock);
  const double wrap = std::isfinite(width) ? width : 1.0e6;
  if (maxLines <= 0) {
    return LinesOf(Lay(engine, text, defaultFont, wrap), bytes, wanted);
  }
  // A part of the text breaks as the whole does up to its last two lines: a part that gives two
  // lines more than are wanted holds them all.
  const std::size_t most = MostBytesRead(maxLines);
  for (std::size_t part = FirstPart;; part *= PartGrowth) {
    auto lines = LinesOf(Lay(engine, text, defaultFont, wrap, part), bytes, wanted + 2);
    if (part >= bytes.size() || lines.size() >= wanted + 2 || part >= most) {
      lines.resize(std::min(lines.size(), wanted));
      return lines;
    }
  }
}

} // namespace platform
