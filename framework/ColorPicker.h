// The colour picker: the user chooses a colour, starting from a given one.
#pragma once
#include "framework/Color.h"

#include <QString>

class QWidget;

namespace fw {

// Shows the colour picker modally over `parent` with the prompt as its title (Qt's own title
// when the prompt is empty). True when the user confirmed a colour, which is then in c; c is left
// as it was when the user cancels.
bool SelectColor(Color& c, const QString& prompt, QWidget* parent = nullptr);

} // namespace fw
