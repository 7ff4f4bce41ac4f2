#pragma once
// The records of 雛形署名マスタ<n> (the selected data set): templates (切替フラグ 1) and
// signatures (2) for PC (携帯フラグ 1) or mobile (2) addresses; a group is one kind,
// 動作 and 携帯フラグ, ordered by 表示順, with at most one default (規定).
//
// Every write is one immediate transaction: a new record's 番号 (one counter over the
// whole table), 表示順 (after the group's last) and 動作Index (the group's next) are
// taken inside it, so two users registering at once never store the same number; a
// default takes its group's mark away from the old default in the same transaction.
// Questions belong to the window and are asked before a write. Database failures are
// raised (AppError).

#include <QList>
#include <QString>
#include <optional>

namespace ldb {
class Database;
}

namespace SignRecords {

struct Group {
    qint16 kind = 1;    // 1 template, 2 signature
    qint16 action = 1;  // 動作; -1 for signatures; below 0 when listing: every action
    qint16 mobile = 1;  // 1 PC, 2 mobile; below 1 when listing: both
};

struct Record {
    qint32 id = -1;      // -1: not stored yet
    qint32 number = 0;   // 番号
    QString title, subject, body;
    qint16 kind = 1, action = 1, mobile = 1;
    qint16 actionIndex = 0;
    bool regulation = false;  // 規定
    qint64 order = 0;         // 表示順
};

// The action kinds offered for templates (in the window's order, the two entries of the
// own mail client only with ownMailer) or the one signature entry, with their codes.
struct ActionKind {
    QString text;
    qint16 code;
};
QList<ActionKind> ActionKinds(bool signatures, bool ownMailer);

QList<Record> List(const Group& group);
// The same on a main database the caller holds open (several lists, one opening).
QList<Record> List(ldb::Database& db, const Group& group);
// The 番号 the next new record would get (largest + 1, 1 for an empty table).
qint32 NextNumber();
// The record of that 番号 of the kind; action and mobile restrict only when 1 or more.
std::optional<Record> FindNumber(qint16 kind, qint32 number, qint16 action, qint16 mobile);
// The record a caller saved as its choice: the group's record of that 番号, or for a
// number of 0 or less the group's default; nothing when there is none.
std::optional<Record> Chosen(const Group& group, qint32 number);
// A mail body from its parts as the template choice builds it: the template body and
// CR LF (when the body is not empty), the added contents, then CR LF and the signature
// when there is one.
QString ComposeBody(const QString& templateBody, const QString& addContents, const std::optional<QString>& signature);
// Whether the group has a default other than the record exceptId.
bool GroupHasDefault(const Group& group, qint32 exceptId = -1);

// Registers (id -1) or modifies the record. Modifying writes title, subject, body,
// default and order only (group and number never change; an order below 0 keeps the
// stored one). Returns the stored record, or nothing when the modified record is gone.
std::optional<Record> Save(const Record& record);
// True when a row was deleted.
bool Delete(qint32 id);
// The two records exchange their 表示順, in one transaction; false when one is gone.
bool SwapOrder(qint32 firstId, qint32 secondId, qint16 kind);

} // namespace SignRecords
