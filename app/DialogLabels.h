// The text of a check box as its page shows it, read from the page's dialog template.
#pragma once

#include <string>

// Empty when the template or the control is not there. Accelerator marks ("&") are left out and
// line breaks become spaces.
std::string checkBoxLabel(int dialogId, int controlId);
