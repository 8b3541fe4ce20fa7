// The implicit instance of a window class: made and stored first, then opened, so that an open
// handler that reaches its own window through the accessor finds it, and no second one is made.
#include "framework/Window.h"

#include <gtest/gtest.h>

namespace {

class SelfReaching : public fw::Window, public fw::Implicit<SelfReaching> {
public:
    static inline int made = 0;
    static inline const SelfReaching* storedWhenOpened = nullptr;
    static inline const SelfReaching* reachedWhenOpened = nullptr;

    SelfReaching() { ++made; }
    void Event_Open() override
    {
        storedWhenOpened = Existing();
        // Through the accessor only once the instance is stored: otherwise it would make another,
        // whose opening would make another...
        if (storedWhenOpened == this)
            reachedWhenOpened = &Instance();
    }
};

} // namespace

TEST(ImplicitInstance, IsStoredBeforeItsOpenHandlerRunsAndMadeOnce)
{
    ASSERT_FALSE(SelfReaching::Exists());
    SelfReaching& w = SelfReaching::Instance();
    EXPECT_EQ(SelfReaching::storedWhenOpened, &w) << "the open handler ran before the instance was stored";
    EXPECT_EQ(SelfReaching::reachedWhenOpened, &w);
    EXPECT_EQ(&SelfReaching::Instance(), &w);
    EXPECT_EQ(SelfReaching::made, 1);

    // Destroyed, it is made and opened anew on the next use.
    SelfReaching::Destroy();
    EXPECT_FALSE(SelfReaching::Exists());
    SelfReaching& again = SelfReaching::Instance();
    EXPECT_EQ(SelfReaching::made, 2);
    EXPECT_EQ(SelfReaching::storedWhenOpened, &again);
    // Deleted by other means, it is forgotten.
    delete &again;
    EXPECT_FALSE(SelfReaching::Exists());
}
