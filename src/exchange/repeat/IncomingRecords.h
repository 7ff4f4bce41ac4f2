#pragma once
// The incoming record of an import as the duplicate confirmation window shows it: display
// texts that the importer empties and fills (amounts with their units, the area with
// "㎡", ...) before it shows the duplicate box. The window only reads them; rows() gives
// the texts in the order of the window's rows.

#include <QString>
#include <QStringList>

struct IncomingEstRecord {
    QString SyubetuSymbol; // "k" residential, "z" business, else empty (not shown)
    QString No; // the incoming record's number in the importer's list
    QString Chinryo;
    QString Jusyo1;
    QString Jusyo2;
    QString Ensen;
    QString Eki;
    QString Reikin;
    QString Sikikin;
    QString Hosyokin;
    QString Sikibiki;
    QString Kai;
    QString GyosyaNm;  // the agent that lists the property
    QString GyosyaTel;
    QString Menseki;
    QString Goushitsu;
    // Rows 0-13; row 2 (the address) is built by the window from Jusyo1 and Jusyo2.
    QStringList rows() const {
        return {No, Chinryo, QString(), Ensen, Eki, Reikin, Sikikin, Hosyokin, Sikibiki, Kai, GyosyaNm, GyosyaTel,
                Menseki, Goushitsu};
    }
};

struct IncomingCustRecord {
    QString KokyakuNo;
    QString Simei;
    QString Jusyo;
    QString Tel;
    QString Fax;
    QString Email;
    QString Keitai;
    QString KeitaiEmail;
    QString Seibetsu;
    QString Ninzu;
    QString Kaisya;
    QString Nyukyo;
    QString Rank;
    QStringList rows() const {
        return {KokyakuNo, Simei, Jusyo, Tel, Fax, Email, Keitai, KeitaiEmail, Seibetsu, Ninzu, Kaisya, Nyukyo, Rank};
    }
};

struct IncomingAgentRecord {
    QString GyosyaNo;
    QString GyosyaNm;
    QString GyosyaTel;
    QString GyosyaFax;
    QString GyosyaEmail;
    QString Jusyo;
    QString Rank;
    QString Url;
    QStringList rows() const { return {GyosyaNo, GyosyaNm, GyosyaTel, GyosyaFax, GyosyaEmail, Jusyo, Rank, Url}; }
};

inline IncomingEstRecord IncomingEst;
inline IncomingCustRecord IncomingCust;
inline IncomingAgentRecord IncomingAgent;
