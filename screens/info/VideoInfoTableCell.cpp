/*
 * Empties the label, so a reused row shows no earlier text.
 */
#include "screens/info/VideoInfoTableCell.h"

#include "platform/ui/UILabel.h"

namespace zelvor {

void VideoInfoTableCell::Setup() { labLabel->SetText(std::string()); }

} // namespace zelvor
