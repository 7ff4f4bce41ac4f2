#pragma once
// The matching source record: the property shown in the register, saved or not, as the
// property-to-customer matching window "fEstMatch" reads it. fEstMastEx::BukkenMatching
// is its only writer.

#include <QList>
#include <QString>
#include <array>

enum class PublishFlag : qint16; // core/config/cImageObject.h

struct EstMatchSource {
    qint32 BukkenNo = 0;
    QString BukkenCode;
    QString Name;            // 物件名 + blank + 号室
    QString Address1;
    qint32 Syubetu = 0;
    QString WarekiText;      // era form of the built date, "---" when none
    qint32 Bunrui = 0;
    // The image slots' flags as loaded, indexed by slot (slots 0, 3 and 9 carry none):
    // web publish (公開) and member-only (画像公開, 0 or 1). They tell the image store in
    // which folder each slot's file lies.
    QList<PublishFlag> KoukaiFlags;
    QList<qint32> GazouKoukaiFlags;
    QString SyumokuCode;
    double Chinryo = 0;
    double TuboChinryo = 0;
    qint32 Kanrihi = -1;     // -1: empty
    double Chusya = -1;      // -1: empty
    qint32 MadoriCode = -1;
    double Menseki = 0;
    std::array<qint32, 3> Lines{-1, -1, -1};
    std::array<qint32, 3> Stations{-1, -1, -1};
    std::array<qint16, 3> Bus{-1, -1, -1};
    std::array<qint16, 3> Walk{-1, -1, -1};
    std::array<qint32, 3> Distance{-1, -1, -1};
    QString Seireki;         // western form of the built date, empty when none
    QString Gakku1, Gakku2;
    QString TokusenCode, TokusyokuCode;
    QString Rank, HeyaType, Kai, KaiMade;
    QString MotoName, MotoTel;
    QString Tokusyoku;
    QString ThirdName, ThirdTel;
    double Points = 0;
};

// The program's one record.
EstMatchSource& MatchSource();
