// Every image the app asks the bundle for is there, is its own drawing and is a well-formed
// picture. The names are read from the sources, so a new image name cannot be forgotten here.
#include "platform/ui/UIImage.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/info/InfoTexts.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/PhoneFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zelvor::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error; for an image, the check for an
// empty drawing then fails.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text of the string literal at the position after the spaces there, or none.
std::optional<std::string> LiteralAt(const std::string& text, std::size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
    ++at;
  }
  // The search may start past the end of the text: find then returns npos, and the condition below
  // tests the range before it reads text[at]. A variable or constant in place of a quote yields
  // none.
  const auto close = text.find('"', at + 1);
  if (at >= text.size() || text[at] != '"' || close == std::string::npos) {
    return std::nullopt;
  }
  return text.substr(at + 1, close - at - 1);
}

// The image names the app's code uses: its image-name constants and any name written in place.
std::set<std::string> ImageNamesInSources() {
  constexpr std::string_view Constant = "constexpr const char* ";
  constexpr std::string_view InPlace = "ImageNamed(";
  std::set<std::string> names;
  for (const char* folder : {"foundation", "screens", "app"}) {
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(ZELVOR_SOURCE_DIR) / folder)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
        continue;
      }
      const std::string text = ReadFile(entry.path());
      // This is a plain text search. In constexpr const char* FooImage = "foo"; the name ends at
      // the space after FooImage, the next character that is no space is the equals sign, and foo
      // is added. A declaration spaced otherwise before its name is not found.
      for (auto at = text.find(Constant); at != std::string::npos;
           at = text.find(Constant, at + 1)) {
        auto end = at + Constant.size();
        while (end < text.size() && IsNameCharacter(text[end])) {
          ++end;
        }
        const std::string name = text.substr(at + Constant.size(), end - at - Constant.size());
        const auto equals = text.find_first_not_of(' ', end);
        // Constants without Image in their name hold other texts. An array such as FooImages[] is
        // passed over too, as a bracket follows its name.
        if (name.find("Image") != std::string::npos && equals != std::string::npos &&
            text[equals] == '=') {
          if (const auto value = LiteralAt(text, equals + 1)) {
            names.insert(*value);
          }
        }
      }
      for (auto at = text.find(InPlace); at != std::string::npos; at = text.find(InPlace, at + 1)) {
        if (const auto value = LiteralAt(text, at + InPlace.size())) {
          names.insert(*value);
        }
      }
    }
  }
  return names;
}

// What is drawn: the file without its title, description, comments and spacing.
std::string Drawing(std::string svg) {
  for (const auto& [open, close] : {std::pair{"<title>", "</title>"},
                                    std::pair{"<desc>", "</desc>"}, std::pair{"<!--", "-->"}}) {
    // After an erase the search goes on from the same position, where the rest has moved up. In
    // a<!--b-->c the comment starts at 1 and its end mark at 6, so 6 + 3 - 1 = 8 characters go and
    // ac is left. An unclosed part is cut to the end of the text.
    for (auto at = svg.find(open); at != std::string::npos; at = svg.find(open, at)) {
      const auto end = svg.find(close, at);
      svg.erase(at, end == std::string::npos ? std::string::npos
                                             : end + std::string_view(close).size() - at);
    }
  }
  std::erase_if(svg, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  return svg;
}

fs::path ImagesFolder() { return ResourcesFolder() / platform::UIImage::ImagesFolder; }

class BundleImagesTest : public PhoneFixture {};

TEST_F(BundleImagesTest, TheScanFindsTheNamesOfEveryScreen) {
  const auto names = ImageNamesInSources();
  for (const char* name : {MapScreenTexts::Call113Image, MapScreenTexts::UserNumberPressedImage,
                           MapScreenTexts::LocationDeniedImage, CallAreaTexts::CallUserImageName,
                           CallAreaTexts::FlashOnImageName, CallAreaTexts::DirectionArrowImageName,
                           CallAreaTexts::ArrivedImageName, InfoTexts::ReceptionToggleImageName,
                           InfoTexts::NoReceptionToggleImageName}) {
    EXPECT_TRUE(names.contains(name)) << name;
  }
}

TEST_F(BundleImagesTest, EveryNameHasOneFileOfItsOwn) {
  const auto names = ImageNamesInSources();
  std::map<std::string, std::vector<fs::path>> files;
  for (const auto& entry : fs::directory_iterator(ImagesFolder())) {
    files[entry.path().stem().string()].push_back(entry.path());
  }
  for (const auto& name : names) {
    // Asking with contains first matters: files[name] would add an empty list for a missing name,
    // and paths.front() in the loops below would then read from it.
    if (!files.contains(name)) {
      ADD_FAILURE() << "no image file for " << name;
      continue;
    }
    EXPECT_EQ(files[name].size(), 1u) << "more than one file for " << name;
    EXPECT_NE(platform::UIImage::ImageNamed(name), nullptr) << name;
  }
  for (const auto& [stem, paths] : files) {
    EXPECT_TRUE(names.contains(stem)) << paths.front() << " is an image no code asks for";
  }

  std::map<std::string, std::string> drawnBy;
  for (const auto& [stem, paths] : files) {
    const std::string drawing = Drawing(ReadFile(paths.front()));
    EXPECT_FALSE(drawing.empty()) << stem;
    // On a clash emplace keeps the entry it has, so known points to the image that had this
    // drawing first and the message can name both.
    const auto [known, added] = drawnBy.emplace(drawing, stem);
    EXPECT_TRUE(added) << stem << " draws the same picture as " << known->second;
  }
}

TEST_F(BundleImagesTest, EveryImageIsAWellFormedPictureWithItsOwnScale) {
  // The shell gets the script in single quotes, so the Python inside uses double quotes only. The
  // viewBox is split at white space: 0 0 24 24 has the four parts wanted, while 0,0,24,24 counts
  // as one and fails.
  std::string command =
      "python3 -c 'import sys, xml.dom.minidom\n"
      "for path in sys.argv[1:]:\n"
      "    root = xml.dom.minidom.parse(path).documentElement\n"
      "    if root.tagName != \"svg\" or len(root.getAttribute(\"viewBox\").split()) != 4:\n"
      "        sys.exit(path + \": not a scalable picture\")'";
  for (const auto& entry : fs::directory_iterator(ImagesFolder())) {
    command += " '" + entry.path().string() + "'";
  }
  // A text given to sys.exit is printed and makes the status 1, and a parse error also ends Python
  // with a nonzero status. The run stops at the first bad file.
  EXPECT_EQ(std::system(command.c_str()), 0);
}

} // namespace
} // namespace zelvor::test
