// The members the program calls by name on windows of other folders: each real target
// answers the call with the parameter types the caller passes.

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaObject>

#include "agent/fAgentMastEx.h"
#include "customer/register/fCustMast.h"
#include "mail/fMailMast.h"

namespace {

struct Target {
    const char* caller;
    const QMetaObject* target;
    const char* signature;
};

TEST(NamedCallTargets, EveryTargetHasTheInvokableMember) {
    const Target targets[] = {
        {"the customer register and viewer refresh the mail window", &fMailMast::staticMetaObject, "RefreshList(int)"},
        {"the agent register refreshes the mail window", &fMailMast::staticMetaObject, "RefreshList(int)"},
        {"the main menu's data set change", &fMailMast::staticMetaObject, "MailSetInitializeClear()"},
    };
    for (const Target& t : targets)
        EXPECT_GE(t.target->indexOfMethod(QMetaObject::normalizedSignature(t.signature).constData()), 0)
            << t.caller << ": " << t.target->className() << "::" << t.signature;
}

// The mail search tells its opener of a mail marked read through SrchForm_change(GOID,
// number, folder), the number as text or as a number.
TEST(NamedCallTargets, TheMailSearchOpenersTakeTheReadMark) {
    for (const QMetaObject* target :
         {&fMailMast::staticMetaObject, &fCustMast::staticMetaObject, &fAgentMastEx::staticMetaObject}) {
        int found = 0;
        for (int i = target->methodOffset(); i < target->methodCount(); ++i) {
            const QMetaMethod m = target->method(i);
            if (m.name() != "SrchForm_change" || m.parameterCount() != 3)
                continue;
            ++found;
            EXPECT_EQ(m.parameterType(0), QMetaType::QString) << target->className();
            const int number = m.parameterType(1);
            EXPECT_TRUE(number == QMetaType::QString || number == QMetaType::Short || number == QMetaType::Int
                        || number == QMetaType::Double)
                << target->className();
            EXPECT_EQ(m.parameterType(2), QMetaType::QString) << target->className();
        }
        EXPECT_EQ(found, 1) << target->className();
    }
}

} // namespace
