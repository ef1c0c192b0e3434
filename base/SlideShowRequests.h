#pragma once

// What the image windows, the icon bar and the menu ask of the slide show.
// They live on the ground floor because the image windows ask through their
// owner's interface and the slide show answers, and neither may include the
// other.

// The menu item, the [f] key and the settings dialog start and stop the show.
enum class ShowRequest { Toggle, Start, Stop };

// Which way cycling walks the opening order: the next image, wrapping from
// the last to the first, or the previous one, wrapping the other way.
enum class CycleDirection { Forward, Backward };
