// The commands that open the measuring dialogs and save the magnified picture; the application
// object's menu handlers run them.
#pragma once

namespace DialogCommands {

// The length dialog, once both markers have been placed; nothing otherwise.
void ShowLength();
// The scale dialog, once the origin and the extremity are set (a message otherwise); a scale
// computed there becomes the measuring state's scale and unit.
void SetScale();
// The path dialog, once a scale is set and the path has a point (a message otherwise).
void ShowPath();
// Saves the magnified picture as a JPEG file chosen in a save dialog.
void SavePictureAs();

} // namespace DialogCommands
