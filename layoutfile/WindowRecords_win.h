#pragma once
#include <windows.h>

#include <vector>

#include "base/SharedSettings.h"
#include "layoutfile/LayoutBudget.h"
#include "layoutfile/LayoutRecord.h"
#include "view/ImageView_win.h"

// The records of the image windows, hidden ones too, in the order given:
// from the bottom of the stack to the top, as a layout file keeps them.
std::vector<LayoutRecord> imageWindowRecords(const std::vector<const ImageView*>& bottomUp);

// Gives a freshly opened (hidden) window what its record says: the quarter
// turns, then the size and place, then, for a transparent record, a region
// made with the record's settings, which the shared settings keep. The
// window stays hidden. A record admitted only at its own size keeps the
// picture's own size (turned as the record says) in the record's place.
void restoreLayoutRecord(ImageView& view, const LayoutRecord& record, RecordAdmission admission,
                         SharedSettings& settings);
