/*
 * Checks that Len stores the truncated length of the point's vector in Length, that copying and
 * subtracting points move coordinates only, and that a null operand throws NilObjectException and
 * leaves the point as it was.
 */
#include "framework/Exceptions.h"
#include "magnifier/TPt.h"

#include <gtest/gtest.h>

TEST(TPt, LenStoresTheIntegerPartOfTheLength)
{
    struct Case { int x, y, length; };
    // 46341 squared is above the int range, so the expected 65536 needs Len to square without
    // overflowing int.
    for (const Case& c : { Case{ 3, 4, 5 }, Case{ 1, 1, 1 }, Case{ -6, 8, 10 }, Case{ 0, 0, 0 },
                           Case{ 1279, 799, 1508 }, Case{ 46341, 46341, 65536 } }) {
        TPt p;
        p.Set(c.x, c.y);
        // Len returns the same truncated value it stores.
        EXPECT_EQ(p.Len(), double(c.length)) << c.x << "," << c.y;
        EXPECT_EQ(p.Length, c.length);
    }
}

TEST(TPt, SetKeepsTheLastLength)
{
    TPt p, q;
    p.Set(3, 4);
    p.Len();
    q.Set(9, 12);
    p.Set(&q);
    EXPECT_EQ(p.X, 9);
    EXPECT_EQ(p.Y, 12);
    // Setting from another point copies X and Y but keeps this point's Length of 5.
    EXPECT_EQ(p.Length, 5);
    EXPECT_EQ(q.Length, 0);
}

TEST(TPt, SubtractionMakesANewPointAndLeavesTheOperands)
{
    auto a = std::make_shared<TPt>();
    auto b = std::make_shared<TPt>();
    a->Set(10, 20);
    a->Len();
    b->Set(3, 25);
    auto d = a - b;
    ASSERT_TRUE(d);
    EXPECT_EQ(d->X, 7);
    EXPECT_EQ(d->Y, -5);
    EXPECT_EQ(d->Length, 0);
    EXPECT_EQ(a->X, 10);
    EXPECT_EQ(b->Y, 25);
    auto r = a->Operator_SubtractRight(b.get());
    EXPECT_EQ(r->X, -7);
    EXPECT_EQ(r->Y, 5);
}

TEST(TPt, AMissingPointIsTheNilObjectFailure)
{
    TPt p;
    p.Set(1, 2);
    EXPECT_THROW(p.Set(static_cast<const TPt*>(nullptr)), fw::NilObjectException);
    EXPECT_THROW(p.Operator_Subtract(nullptr), fw::NilObjectException);
    EXPECT_EQ(p.X, 1);
    EXPECT_EQ(p.Y, 2);
}
