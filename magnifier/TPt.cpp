/*
 * Sets, subtracts and measures integer points: each subtraction returns a new shared point built
 * from 64-bit differences cast back to 32 bits, and Len stores the length it computes in Length
 * before returning it.
 */
#include "magnifier/TPt.h"

#include "framework/Exceptions.h"
#include "framework/Numbers.h"

#include <cmath>

void TPt::Set(int32_t x, int32_t y)
{
    X = x;
    Y = y;
}

void TPt::Set(const TPt* p)
{
    const TPt& src = fw::deref(p, "TPt.Set: no point");
    X = src.X;
    Y = src.Y;
}

std::shared_ptr<TPt> TPt::Operator_Subtract(const TPt* other) const
{
    const TPt& o = fw::deref(other, "TPt subtraction: no point");
    auto r = std::make_shared<TPt>();
    // Example: X 10 and o.X 3 give 7; widening first keeps the subtraction itself from overflowing
    // in int32.
    r->X = int32_t(int64_t(X) - o.X);
    r->Y = int32_t(int64_t(Y) - o.Y);
    return r;
}

std::shared_ptr<TPt> TPt::Operator_SubtractRight(const TPt* other) const
{
    const TPt& o = fw::deref(other, "TPt subtraction: no point");
    auto r = std::make_shared<TPt>();
    r->X = int32_t(int64_t(o.X) - X);
    r->Y = int32_t(int64_t(o.Y) - Y);
    return r;
}

double TPt::Len()
{
    // In 64 bits: a sum that would overflow int32 still gives the true length.
    const int64_t s = int64_t(X) * X + int64_t(Y) * Y;
    // Example: X 3 and Y 4 give s 25, square root 5, Length 5.
    Length = fw::toInt32(std::sqrt(double(s)));
    return double(Length);
}
