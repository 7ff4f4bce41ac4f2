#pragma once
// Start values of the address book "fMailAddress", shown modally (the factory returns
// when it closed). Lists are addresses separated by ";" with a parallel kinds list
// ("0" customer, "1" agent office address, "2" agent home address). Mode names the
// list a double-click fills ("VsTo", "VsCc", "VsBcc"; anything else the To list);
// CallBackMode 1 shows the one-list page of the sorting-rules editor. When the window
// closes, an owner that implements IMailAddressOwner gets the lists back: the chosen
// ones after OK, the passed ones (kinds completed) after Cancel or the close box.

#include <QString>
#include <QStringView>

struct fMailAddressRequest {
    static constexpr QStringView kWindow = u"fMailAddress";
    QString ToList, CcList, BccList;
    QString ToListMode, CcListMode, BccListMode;
    QString Mode;
    bool OwnerVisibleMode = false;
    int CallBackMode = 0;
};

// What a window that opens the address book takes back from it; found on the opener
// (FeatureRequest::menu) by dynamic_cast.
class IMailAddressOwner {
public:
    virtual ~IMailAddressOwner() = default;
    virtual void AddressBookClosed(const fMailAddressRequest& lists) = 0;
};
