// Repeats, at the end of a test program's output, where and why each test failed: the start of a
// long output may be all that a log keeps besides its end.
#pragma once

namespace testx {

// Installs the recap among GoogleTest's listeners (after InitGoogleTest).
void recapFailuresAtTheEnd();

} // namespace testx
