#pragma once
// What the matching window needs of the windows that open it.
//
// MatchingCustomer: the customer values the opener publishes just before it opens the
// window (number, name, memo, staff, rank of the current customer); the window shows
// them and registers sent properties under them.
//
// IMatchingOwner: the call-backs of an opener when the window closes. The window is
// opened with the owner as FeatureRequest::menu; an owner that also implements this
// interface is called (only when it opened the window as the customer register,
// CustListLoad 0): ReloadMail when mails were made, ReloadSchedul when schedules were
// made, RcpHtyLstSet always. Every owner still alive is shown again afterwards.

#include <QString>
#include <cstdint>

struct MatchingCustomer {
    std::int32_t CustNo = 0;
    QString CustName;
    QString Memo;
    QString Tanto;
    QString Rank;
};

class IMatchingOwner {
public:
    virtual ~IMatchingOwner() = default;
    virtual void ReloadMail() {}
    virtual void ReloadSchedul(bool blnCallAnotherForm) { (void)blnCallAnotherForm; }
    virtual void RcpHtyLstSet() = 0;
};
