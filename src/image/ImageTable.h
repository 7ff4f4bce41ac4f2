#pragma once
// The image table 画像マスタ: one row per registered picture of a property, keyed by
// (物件番号, 種類, 表示順) (the slot's kind and order, cImageObject::Photo_GroupGet /
// Photo_OrderNumber), with its publish flag 公開 (1 on the website), its member flag
// 画像公開 (1 member-only) and its comments. A slot without a row holds no registered
// picture; where its flags are needed the property's defaults stand in (HP公開 for
// publish, 公開オプション = 2 for member-only; publish and public for a property
// missing from its table).
//
// Image-presence code: 29 characters "0"/"1"; position p stands for slot p - 1, and
// position 29 for every slot from 28 on. Image publish mode: 0 no row of kind 1, 2 or
// 5; 1 public rows only; 2 member-only rows only; 3 both.
//
// No function here touches a file (see ImageFiles). Each opens the main database
// itself unless it takes one, and closes what it opened on every path. The standard
// error box is "エラー番号：n" CR LF "エラー詳細：text" with the exclamation icon.

#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/config/cImageObject.h"
#include "platform/db/Database.h"

namespace ImageTable {

// The flags of one slot's row: true when the row exists. Without a row publish is Yes
// and member 0. On an error: the standard error box, false.
bool Photo_SelectDataReturn(qint32 number, qint32 slot, PublishFlag& publish, qint32& member);

// Sets MaxImageCount to Photo_CountRecord and fills new flag tables 0..MaxImageCount
// with the property's defaults and the rows' flags (a later row of a slot wins). True
// when the property has a row: the caller's tables are replaced; otherwise (and on an
// error, shown as a box holding the description) they are left as they were.
bool Photo_DataReturn(qint32 number, qint32 cls, QList<PublishFlag>& publish, QList<qint32>& member);
// The same read without a box: an error raises, so that "no rows" (false) is never an
// error taken for it.
bool Photo_DataRead(qint32 number, qint32 cls, QList<PublishFlag>& publish, QList<qint32>& member);

// As Photo_DataReturn, but writes into the caller's tables, resized to 0..MaxImageCount,
// so that they hold the defaults also without a row (result false). No message on an
// error: false, the tables keep what was written.
bool Photo_KokaiDataSet(qint32 number, qint32 cls, QList<PublishFlag>& publish, QList<qint32>& member);

// The highest slot of the property: 27, or 表示順 + 7 of its last photo when that order
// is 20 or more. On an error: the standard error box, 27.
qint32 Photo_CountRecord(qint32 number);

// Whether the property has a row. On an error: the standard error box, false.
bool Photo_DataOneFind(qint32 number);

// Writes the flags of every slot 0..publish.size() - 1 that has a row (公開 1 for Yes,
// else 0; 画像公開 1 for a member flag other than 0, else 0) and gives the property's
// image-presence code and publish mode. All rows are written in one nested transaction
// (a savepoint inside the caller's); db may be unset, then the main database is opened
// for the call. True on success. On an error every row keeps its old values, code and
// mode are left as they were, the standard error box is shown and the result is false,
// so that the caller's save fails as a whole.
bool Photo_DBTroku_ALL(qint32 number, const QList<PublishFlag>& publish, const QList<qint32>& member,
                       ldb::Database& db, QString& code, qint32& mode);

// The image publish mode of the property's rows (画像公開 = 1 member-only, any other
// value public), read on the caller's database; with allChange the slots of the rows
// are also set to "1" in code (never otherwise changed, never resized). On an error:
// no message, 0, code keeps what was set.
qint32 ReturnGazoData(ldb::Database& db, qint32 number, QString& code, bool allChange);

// Rewrites the slot's row (never adds one): 公開 1 only for Yes, 画像公開 = member as
// given, comments without CR and LF. On an error: the standard error box.
void PhotoData_DBEditTroku(qint32 number, qint32 slot, const QString& comment, const QString& shortComment,
                           PublishFlag publish, qint32 member);

// For a slot without a row asks "未登録ファイル" whether to register the file; Yes adds
// the row (公開/画像公開 1 for any value other than 0) and gives 6, No gives 7. A slot
// with its row gives 0 without a question; an error shows the standard error box, 0.
int PhotoRecord_Check(qint32 number, PublishFlag publish, qint32 member, qint32 slot);

// Adds the slot's row unless it exists, with the default short comment of commentSet
// (the property kind 0 to 2) for kinds 1 and 2 once the defaults are loaded. On an
// error (a set the loaded defaults do not have included): the standard error box, no
// row, false.
bool PhotoData_DBTroku(qint32 number, PublishFlag publish, qint32 member, qint32 slot, qint32 commentSet);
// The same without a box: an error raises and adds no row, so that a run of imports
// stops at a slot whose row could not be written.
void PhotoData_DBAdd(qint32 number, PublishFlag publish, qint32 member, qint32 slot, qint32 commentSet);

// Loads the default short comments from system\SysDat<n>.ini [DefaultEasyComment]
// ImageDef_k_<slot>, ImageDef_z_<slot>, ImageDef_p_<slot> (slots 1, 2, 4-8, 11-28; the
// others stay empty). Errors reach the caller.
void PhotoData_EasyCommentSet();

// Deletes every row of the property / of one kind of it / the first row of a slot. On
// an error: the standard error box (after the database is closed); the slot's delete
// then returns false, so that its caller reports nothing as deleted.
void PhotoData_ALLDelete(qint32 number);
void PhotoData_SelectALLDelete(qint32 number, qint16 kind);
bool PhotoData_DBDelete(qint32 number, qint32 slot);

// Copies every row of source to destination (rows the destination already holds stay),
// all or none. True on success, also when source has no row; false on an error.
bool PhotoData_DBCopy(qint32 source, qint32 destination);

// The next free 表示順 of a kind (largest + 1; 1 without rows), on the caller's database.
// Kind 1 (間取) holds four at most: at 4 cancel is set, the "画像保存" box is shown and
// the result is 0. Errors reach the caller.
qint32 PhotoIndexSrch(ldb::Database& db, qint32 number, qint16 kind, bool& cancel);

} // namespace ImageTable
