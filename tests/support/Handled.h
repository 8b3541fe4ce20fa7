// Waiting until this program has handled the input sent to it so far: the X server delivers a
// client's events in the order it makes them, so once the program has handled a later event of its
// own, it has handled everything before it. A negative check (nothing happened) is made after such
// a later event, never after a fixed time.
#pragma once

class QWidget;

namespace testx {

// Every key and button sent so far has been handled: a key that nothing of the program uses (F12)
// is tapped after them and its release has reached the program. A window of the program must have
// the keyboard focus. False when the key has not come by the time-out.
bool inputHandled(int timeoutMs = 5000);

// Moves the pointer there and waits until a window of this program has handled the move there
// (the pointer must end over one of its windows), or that window when one is given (it is the one
// on top there). False when the move has not come by the time-out.
bool movePointerHandled(int x, int y, int timeoutMs = 5000);
bool movePointerHandled(int x, int y, const QWidget& by, int timeoutMs = 5000);

} // namespace testx
