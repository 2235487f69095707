#pragma once

namespace platform {

// What a view draws of its own. Each class of view says its own (UIView::Kind), so that whatever
// reads the screen needs to know no class.
enum class ViewKind {
  View,
  Label,
  Field,
  Text,
  Switch,
  Segments,
  Button,
  Image,
  Spinner,
  Overlay,
  NavigationBar,
  Map,
  Row,
  Table,
};

} // namespace platform
