#pragma once
// For a test run as root, whom file modes do not stop: the whole process acts as an
// ordinary user (nobody, 65534) while the object lives, so a folder without write bits
// refuses every write. Without root nothing changes.
//
// The effective user is switched with seteuid, which the C library applies to every
// thread of the process and which the switch back undoes on every thread again. The
// file-system user (setfsuid) is a thread's own: a thread born while only the test's
// thread was switched (a pool thread Qt starts to paint a dialog) kept the ordinary user
// for good, and a later test on that thread could read no file of its root-owned folder.

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

class OrdinaryUser {
public:
    OrdinaryUser() : m_switched(::geteuid() == 0) {
        if (m_switched)
            EXPECT_EQ(::seteuid(65534), 0) << "the effective user cannot be switched";
    }
    ~OrdinaryUser() {
        if (m_switched)
            EXPECT_EQ(::seteuid(0), 0) << "the effective user does not come back";
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_switched;
};
