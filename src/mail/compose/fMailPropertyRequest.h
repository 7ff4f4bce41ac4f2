#pragma once
// Start values of the mail properties dialog "fMailProperty", shown modally: the texts
// it shows (importance "高", "通常" or "小"); the factory returns when it closed.

#include <QString>
#include <QStringView>

struct fMailPropertyRequest {
    static constexpr QStringView kWindow = u"fMailProperty";
    QString Subject, SendFrom, SaveFolder, Size, Attachments, Property, ReadMailTime, SendMailTime, Header;
};
