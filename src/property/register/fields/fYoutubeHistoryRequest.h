#pragma once
// Start values of the video posting history "fYoutubeHistory", shown modally from the
// property register's video id field ("一覧"). Result receives the property's video id
// after the window closed (the one given unless a row was chosen or the current video
// was deleted).

#include <QString>
#include <QStringView>
#include <functional>

struct fYoutubeHistoryRequest {
    static constexpr QStringView kWindow = u"fYoutubeHistory";
    qint32 SetBukkenNo = 0;
    QString SetYoutubeID;
    int SetReadOnly = 0; // the opener's call mode: 2 read-only
    std::function<void(const QString&)> Result;
};
