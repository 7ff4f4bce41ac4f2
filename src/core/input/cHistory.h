#pragma once
// Remembered entries of a combo box, kept in table 履歴マスタ of the main database:
// one kind of history per 切替フラグ, listed most used first (then in the order
// added), behind an empty first entry.
//
//   cHistory h;                       // main database and its password by default
//   h.setComboBox(cboTitle);
//   if (h.DataBaseOpen()) h.SetHistory(1, 1, QString());
//   ...
//   h.UseCountUp(title, 1, 1);        // count a use (adds a new entry) ...
//   h.SetHistory(1, 1, title);        // ... and show the list with the title
//   h.UseCountUp(title, 1, 2);        // mode other than 1: remove the entry
//
// Errors while reading or writing the table reach the caller (ldb::DbError).

#include <QPointer>
#include <QString>

#include "platform/db/Database.h"

class VbComboBox;

class cHistory {
public:
    cHistory();
    ~cHistory();
    cHistory(const cHistory&) = delete;
    cHistory& operator=(const cHistory&) = delete;

    void setComboBox(VbComboBox* combo) { m_combo = combo; }
    // A system path text; default AppFolder + "db\Q5TavDB.mdb".
    void setDatabasePath(const QString& path) { m_path = path; }
    // Default: the main database's password setting.
    void setDatabasePassword(const QString& password) { m_password = password; }

    // Opens the database; false (with "データベースにアクセスできませんでした。"
    // unless the path is empty) when it cannot be opened.
    bool DataBaseOpen();
    // Fills the combo with the entries of a kind; mode 1 also shows the text.
    void SetHistory(qint32 enmType, qint32 emnMode, const QString& text);
    // Mode 1: counts a use of the text (a new entry starts at 1); other modes
    // remove the text's entry.
    void UseCountUp(const QString& text, qint32 enmType, qint32 emnMode);

private:
    QPointer<VbComboBox> m_combo;
    QString m_path;
    QString m_password;
    ldb::Database m_db;
};
