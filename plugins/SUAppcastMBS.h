// The loaded update feed, as the updater reports it with its event.
#pragma once
#include <memory>

class SUAppcastMBS {
public:
    explicit SUAppcastMBS(int itemCount)
        : itemCount_(itemCount)
    {
    }
    int itemCount() const { return itemCount_; }

private:
    int itemCount_;
};

using SUAppcastMBSPtr = std::shared_ptr<SUAppcastMBS>;
