// The options as the pages name them: "Internet Explorer: Delete Browsing History", in the order
// of the pages in the navigation tree. For the Preview window and the command line's reports alike.
#pragma once

#include "engine/effects/EffectReport.h"

class PageOptionNaming : public OptionNaming {
  public:
    // The page's name, then its box's label without the explanation in brackets at its end, of
    // the option that gates the row; a row no check-box option gates keeps its own description.
    std::string name(const std::string& option) const override;
    // The position of the option's page in the tree; a page the tree does not show comes after
    // them, and what is no check-box option last.
    int place(const std::string& option) const override;
};
