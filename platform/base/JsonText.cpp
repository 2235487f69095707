#include "platform/base/JsonText.h"

namespace platform {

namespace {

// Builds the value as the plain parse does and refuses a container opened inside MaxDepth
// others. A parse callback could count the same, but with one the library walks the parent's
// elements again after every value it closes, which makes a long array quadratic.
class DepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
  explicit DepthLimitedReader(nlohmann::json& result) : json_sax_dom_parser(result) {}

  bool start_object(std::size_t size) {
    Enter();
    return json_sax_dom_parser::start_object(size);
  }
  bool start_array(std::size_t size) {
    Enter();
    return json_sax_dom_parser::start_array(size);
  }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }

private:
  void Enter() {
    if (depth_ >= JsonText::MaxDepth) {
      throw nlohmann::json::other_error::create(501, "the file nests too deeply", nullptr);
    }
    ++depth_;
  }

  int depth_ = 0;
};

} // namespace

nlohmann::json JsonText::Parse(std::string_view text) {
  nlohmann::json result;
  DepthLimitedReader reader(result);
  nlohmann::json::sax_parse(text, &reader);
  return result;
}

std::string JsonText::Dump(const nlohmann::json& value) {
  return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonText::DumpCompact(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int64_t JsonText::Integer(const nlohmann::json& value, std::int64_t min, std::int64_t max) {
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(max) &&
        (min <= 0 || n >= static_cast<std::uint64_t>(min))) {
      return static_cast<std::int64_t>(n);
    }
  } else if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n >= min && n <= max) {
      return n;
    }
  } else {
    throw nlohmann::json::type_error::create(302, "a whole number was expected", &value);
  }
  throw nlohmann::json::out_of_range::create(406, "a number is out of range", &value);
}

} // namespace platform
