#pragma once

#include "platform/ui/UITableView.h"

#include <memory>

namespace platform {
class UIActivityIndicatorView;
class UILabel;
} // namespace platform

namespace zelvor {

// A notice at the top of the information table.
class TopInfoSpinnerTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "TopInfoSpinnerTableCell";

  TopInfoSpinnerTableCell();
  static std::shared_ptr<TopInfoSpinnerTableCell> Create();
  void ReleaseDesignerOutlets();

  // The notice, or the placeholder.
  void Setup(bool fallback);

private:
  std::shared_ptr<platform::UIActivityIndicatorView> actActivityAndicator;
  std::shared_ptr<platform::UILabel> labLabel;
};

} // namespace zelvor
