#pragma once

#include <memory>

// The scanner library between sane_init and sane_exit. The library is
// started once for the process and ended when the last holder lets go;
// devices hold the session, so it always outlives them. GUI thread only.
class SaneSession {
public:
    // The running session, started when there is none; raises EScannerError
    // when the library does not start.
    static std::shared_ptr<SaneSession> Acquire();

    ~SaneSession();
    SaneSession(const SaneSession &) = delete;
    SaneSession &operator=(const SaneSession &) = delete;

private:
    SaneSession();
};
