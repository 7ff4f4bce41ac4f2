#pragma once
// Finds or adds the agents (業者マスタ) that one row of a property CSV import names, and
// writes their numbers into the record the import is writing (元付業者No / 客付業者No).
//
// The import sets the twelve column keys once (the import grid's column keys), then calls
// GetGyosya at most once per row and side. The agent is looked up by the first of
// telephone, name, fax, e-mail and mobile telephone whose column the grid has and whose
// cell is not empty, as the cell stands (the value is bound, not spliced into SQL); the
// lowest matching 業者No is taken and the agent is left as it is. No such item writes 0.
// An agent not found is added with the side's kind (1 元付, 2 客付) and the side's texts;
// its number (highest + 1, 32-bit) is taken and the row inserted in one write
// transaction that holds the database's write lock before it reads, and the lookup is
// repeated under that lock, so two imports running at once never share a number nor add
// one agent twice. The target field is written only once the new agent is stored.
// Errors reach the caller (the import lists the row as failed).

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class FlexGrid;

class cGetGyosya {
public:
    // Column keys of the listing side (元付).
    void setGyosyaName(const QString& key) { m_keys[0][Name] = key; }
    void setGyosyaTel(const QString& key) { m_keys[0][Tel] = key; }
    void setGyosyaFax(const QString& key) { m_keys[0][Fax] = key; }
    void setGyosyaEmail(const QString& key) { m_keys[0][Email] = key; }
    void setGyosyaURL(const QString& key) { m_keys[0][Url] = key; }
    void setGyosyaKeitai(const QString& key) { m_keys[0][Keitai] = key; }
    // Column keys of the tenant side (客付).
    void setKyakuGyosyaName(const QString& key) { m_keys[1][Name] = key; }
    void setKyakuGyosyaTel(const QString& key) { m_keys[1][Tel] = key; }
    void setKyakuGyosyaFax(const QString& key) { m_keys[1][Fax] = key; }
    void setKyakuGyosyaEmail(const QString& key) { m_keys[1][Email] = key; }
    void setKyakuGyosyaURL(const QString& key) { m_keys[1][Url] = key; }
    void setKyakuGyosyaKeitai(const QString& key) { m_keys[1][Keitai] = key; }

    // Grs: the import's record (added or edited, not yet saved); db: the open main
    // database; VsCtl: the import grid; intRow: the CSV row's grid row; blnMoto: the
    // listing side (else the tenant side). intType is not used.
    void GetGyosya(ldb::Recordset& Grs, ldb::Database& db, const FlexGrid& VsCtl, int intRow, bool blnMoto,
                   int intType = 1);

    // The office a placement file names as the listing agent of its properties: name, Tel,
    // Fax and Email identify it (each compared trimmed, a blank one takes no part; all
    // four blank gives 0 without a query), URL is only stored. The lowest matching
    // 業者No counts (業者No 0 never matches). lookupOnly: that number when the agent is
    // a listing agent (業者種別 bit 1), else 0; nothing is written. Otherwise, inside
    // one write transaction (a savepoint in the caller's): a found agent gains bit 1 (a
    // Null 業者種別 stays Null) and every non-blank text, stored as given; none found
    // adds one with MAX(業者No)+1 (32-bit), the five texts and 業者種別 1. All values
    // bound. Errors reach the caller.
    struct Office {
        QString name, tel, fax, email, url;
    };
    static qint32 GetOriginAgent(ldb::Database& db, const Office& office, bool lookupOnly);

private:
    enum Item { Name, Tel, Fax, Email, Url, Keitai, ItemCount };
    QString m_keys[2][ItemCount];
};
