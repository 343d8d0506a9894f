#pragma once

#include <linux/capability.h>

// While it lives, file permissions hold for the calling thread even when the
// tests run as root: the capabilities that override them are dropped from
// the thread's effective set and given back at the end. A test can thus meet
// a folder it may not write to.
class FilePermissionsEnforced {
public:
    FilePermissionsEnforced();
    ~FilePermissionsEnforced();
    FilePermissionsEnforced(const FilePermissionsEnforced &) = delete;
    FilePermissionsEnforced &operator=(const FilePermissionsEnforced &) = delete;

private:
    __user_cap_data_struct FSaved[2]{};
    bool FChanged = false;
};
