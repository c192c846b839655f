/*
 * Lights at most one dot; a page other than 1 or 2 darkens both.
 */
#include "screens/legacy/page_dots.h"

namespace Legacy {

void PageDots::SetPage(int page) {
    LegacyScreen::SetShown((*this)[IMG::Dot_1], page == 1);
    LegacyScreen::SetShown((*this)[IMG::Dot_2], page == 2);
}

}  // namespace Legacy
