/*
 * Holds the icon source in a function-local static; Picture yields null until setSource gives a
 * source.
 */
#include "windows/DialogIcon.h"

namespace DialogIcon {

namespace {
std::function<fw::PicturePtr()>& source()
{
    static std::function<fw::PicturePtr()> s;
    return s;
}
} // namespace

fw::PicturePtr Picture() { return source() ? source()() : nullptr; }

void setSource(std::function<fw::PicturePtr()> s) { source() = std::move(s); }

} // namespace DialogIcon
