// Controls that every option page template carries. Defines only: read by windres as well.
#pragma once

#define IDC_PAGE_NOTE 1048 // names the full edition; styled, then hidden for good
#define QV_NOTE_TEXT "The full edition of Quillonvastrene clears more: see the maker's web site."
