/*
 * Acquire returns the live session through a static weak pointer and starts a new one only once
 * every earlier holder has let go.
 */
#include "Infra/SaneSession.h"

#include <sane/sane.h>

#include "Infra/SaneStatus.h"

std::shared_ptr<SaneSession> SaneSession::Acquire() {
    static std::weak_ptr<SaneSession> running;
    std::shared_ptr<SaneSession> session = running.lock();
    if (!session) {
        session.reset(new SaneSession());
        running = session;
    }
    return session;
}

SaneSession::SaneSession() {
    SANE_Int version = 0;
    CheckSaneStatus(sane_init(&version, nullptr));
}

SaneSession::~SaneSession() {
    sane_exit();
}
