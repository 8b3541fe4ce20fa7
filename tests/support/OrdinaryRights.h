// The rights of an ordinary user for the calling thread while the object lives: a privileged
// process (root) sets aside its capabilities of overriding file permissions, so that the modes of
// files and folders hold for it as for anyone.
#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testx {

class OrdinaryRights {
public:
    OrdinaryRights()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = { saved_[0], saved_[1] };
        for (int cap : kOverrides)
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~OrdinaryRights()
    {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }
    OrdinaryRights(const OrdinaryRights&) = delete;
    OrdinaryRights& operator=(const OrdinaryRights&) = delete;

    // Whether the modes of files and folders now hold for the calling thread: it has none of those
    // capabilities (set aside here, or never held). Otherwise a test cannot show a refusal.
    bool holds() const
    {
        __user_cap_header_struct header{ _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct now[2]{};
        if (syscall(SYS_capget, &header, now) != 0)
            return false;
        for (int cap : kOverrides)
            if (now[cap / 32].effective & (1u << (cap % 32)))
                return false;
        return true;
    }

private:
    static constexpr int kOverrides[] = { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER };

    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

} // namespace testx
