#pragma once
// Start values of the saved search list "fFindList" (modal), and what it hands back:
// Done receives the chosen (select mode) or stored (save mode) search. The fields are the
// window's public properties (see fFindList.h).

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>

struct fFindListResult {
    QString sql;    // empty: nothing chosen
    QString Title;
    qint32 No = -1;
};

struct fFindListRequest {
    static constexpr QStringView kWindow = u"fFindList";
    std::array<QStringList, 6> FileNames;
    int Syubetu = 0;
    bool PagePublish = false;
    bool ForceFilter = false;
    QString FileName;
    bool BukkenMode = false;
    bool TouMode = false;
    bool FixedKeyMode = false;
    QString SysPath;
    qint16 CallMode = 0;  // -1 save, 0 select
    QString sql;
    long FindCount = 0;
    QString AddSQL;
    QString Title;        // save mode: the proposed title (empty: the last one handled,
    bool TitleGiven = false; // unless TitleGiven: then Title is proposed as it is, empty too)
    QString syumoku;
    std::function<void(const fFindListResult&)> Done;
};
