#pragma once
// The matching source record: the property shown in the register, saved or not, as the
// property-to-customer matching window "fEstMatch" reads it. fEstMastEx::BukkenMatching
// is its only writer.

#include <QString>
#include <array>

struct EstMatchSource {
    qint32 BukkenNo = 0;
    QString BukkenCode;
    QString Name;            // 物件名 + blank + 号室
    QString Address1;
    qint32 Syubetu = 0;
    QString WarekiText;      // era form of the built date, "---" when none
    qint32 Bunrui = 0;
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
