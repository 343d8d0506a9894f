/*
 * Reads the thread's capabilities with capget into FSaved, clears the two DAC override bits from
 * the effective set with capset, and sets FChanged only when that capset succeeds, which is the
 * only case where the destructor writes FSaved back.
 */
#include "FilePermissionsEnforced.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

__user_cap_header_struct Header() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }

} // namespace

FilePermissionsEnforced::FilePermissionsEnforced() {
    auto header = Header();
    if (syscall(SYS_capget, &header, FSaved) != 0) {
        ADD_FAILURE() << "capget failed";
        return;
    }
    // With neither override bit effective, nothing is dropped, FChanged stays false and the
    // destructor does nothing.
    if ((FSaved[0].effective & kOverrides) == 0)
        return;
    __user_cap_data_struct reduced[2] = {FSaved[0], FSaved[1]};
    reduced[0].effective &= ~kOverrides;
    header = Header();
    FChanged = syscall(SYS_capset, &header, reduced) == 0;
    EXPECT_TRUE(FChanged) << "capset failed";
}

FilePermissionsEnforced::~FilePermissionsEnforced() {
    if (!FChanged)
        return;
    auto header = Header();
    EXPECT_EQ(0, syscall(SYS_capset, &header, FSaved)) << "capabilities not restored";
}
