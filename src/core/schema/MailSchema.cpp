// The tables of the mail database (db\Q5TavMailDB.mdb).
//
// Per data set (the set's number after the name): メールフォルダ (one row per received
// mail, one per recipient of a sent or unsent mail), メッセージIDマスタ (the message
// IDs each account has received, and the error rows of failed receptions) and
// 仕訳マスタ (the sorting rules), 自動送信マスタ (automatic mails sent). Shared by all sets: メールアカウントマスタ (the
// account's set in 分割番号), 迷惑メールマスタ (junk senders), DL禁止マスタ (attachment
// extensions with their danger level) and 禁止タグマスタ (HTML tags neutralised before
// a mail is previewed).
//
// No permanent table of this file has "_" in its name: the mail window drops every
// table that has one as a left-over work table.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerMailTables(ldb::SchemaRegistry& r) {
    const QString mail = ldb::SchemaRegistry::Mail;
    const QVariant zero = 0;

    // Accounts of every data set. Passwords are stored scrambled (mLockKey).
    // POP3暗号化 / SMTP暗号化: what the servers did about TLS (cMailData::TlsKnown).
    r.registerTable(mail, T(u"メールアカウントマスタ", {
        Key(u"番号"), F(u"分割番号", L, 0, zero), Txt(u"名前"), Txt(u"Email"), Txt(u"pop3"), Txt(u"smtp"),
        Txt(u"pop3ポート番号", 10), Txt(u"SMTPポート番号", 10), Txt(u"アカウント名"), Txt(u"パスワード"),
        F(u"SMTP認証", I, 0, zero), Txt(u"SMTP認証アカウント"), Txt(u"SMTP認証パスワード"), F(u"タイムアウト", L, 0, 60),
        F(u"サーバーにコピー", B, 0, false), F(u"保管日数", I, 0, zero), F(u"規定", B, 0, false),
        F(u"POP3暗号化", I, 0, zero), F(u"SMTP暗号化", I, 0, zero)},
        {Primary(u"番号"), Index(u"分割番号")}));

    // The stored mails. Rows are copied between these tables (and the receive work
    // tables made from them) by position: the column order is fixed, GOID first.
    // 本文 is never written; the mail history searches name it in their conditions.
    // 受信日 and 受信時間 are twice as wide as their texts: the copy of a received row
    // keeps only half a column's size of a text that is longer than that.
    r.registerTable(mail, T(u"メールフォルダ", {
        Txt(u"GOID", 38), F(u"フラグ", I, 0, zero), Txt(u"保存フォルダ"), F(u"分類", I, 0, zero), F(u"顧客番号", L, 0, zero),
        Txt(u"アドレス"), Memo(u"件名"), F(u"アカウントID", I, 0, zero), Txt(u"差出人"), Txt(u"受信日", 20),
        Txt(u"受信時間", 16), F(u"担当ID", I, 0, zero), F(u"添付ファイル数", L, 0, zero), F(u"重要度", I, 0, 3),
        F(u"PIN", B, 0, false), Memo(u"本文")},
        {Index(u"GOID"), IndexDef{QStringLiteral("保存フォルダ日時"),
                                  {QStringLiteral("保存フォルダ"), QStringLiteral("受信日"), QStringLiteral("受信時間")}},
         Index2(u"分類顧客", u"分類", u"顧客番号"), Index(u"フラグ")}), true);

    // Received message IDs per account. A Message-ID may run to a header line's 998
    // characters; an error row's description has no limit.
    r.registerTable(mail, T(u"メッセージIDマスタ", {
        Txt(u"メッセージID", 998), F(u"アカウントID", I, 0, zero), Txt(u"GOID", 38), Txt(u"受信日", 10), Txt(u"受信時間", 8),
        Txt(u"差出人"), Txt(u"差出人アドレス"), F(u"エラーフラグ", B, 0, false), Memo(u"エラー詳細")},
        {Index2(u"メッセージIDアカウント", u"メッセージID", u"アカウントID")}), true);

    // The automatic mails sent for received messages (種類 4 reply, 5 forward), written
    // as each one goes out: a message taken in again after its error row was cleared
    // is not answered or forwarded twice.
    r.registerTable(mail, T(u"自動送信マスタ", {
        Txt(u"メッセージID", 998), F(u"アカウントID", I, 0, zero), F(u"種類", I, 0, zero), Memo(u"送信先"),
        Txt(u"送信日", 10), Txt(u"送信時間", 8)},
        {Index2(u"メッセージIDアカウント", u"メッセージID", u"アカウントID")}), true);

    // File copies and moves a set still owes after a committed change of its rows
    // (FileJournal): paths relative to the data folder, 種類 0 copy, 1 move; 実行者 the
    // process that owes or does it; done and removed after the commit or at the next start.
    r.registerTable(mail, T(u"ファイル作業", {Auto(u"番号"), Memo(u"元"), Memo(u"先"), F(u"種類", I, 0, zero), Txt(u"実行者")},
                            {Primary(u"番号")}), true);

    // Sorting rules, tried in ascending 実行順位.
    r.registerTable(mail, T(u"仕訳マスタ", {
        Key(u"ルールNo"), Txt(u"仕訳名称"), Memo(u"仕訳ルール"), Txt(u"保存フォルダ"), F(u"適用", B, 0, false),
        F(u"自動返信", B, 0, false), F(u"使用ひな形", L, 0, zero), F(u"使用署名", L, 0, zero), Memo(u"転送先"),
        F(u"実行順位", L, 0, zero)},
        {Primary(u"ルールNo")}), true);

    r.registerTable(mail, T(u"迷惑メールマスタ", {Auto(u"番号"), Txt(u"アドレス")}, {Primary(u"番号"), Index(u"アドレス")}));
    // Attachment types by level: 1 neither opened nor saved, 2 saved only, 3 both.
    r.registerTable(mail, T(u"DL禁止マスタ", {Auto(u"番号"), Txt(u"拡張子"), Txt(u"種類"), F(u"レベル", L, 0, zero)},
                            {Primary(u"番号")}));
    {
        struct Seed {
            const char* ext;
            const char16_t* kind;
            int level;
        };
        const Seed seeds[] = {
            {"exe", u"実行ファイル", 1},          {"com", u"実行ファイル（MS-DOS）", 1},
            {"bat", u"バッチファイル", 1},        {"cmd", u"コマンドスクリプト", 1},
            {"scr", u"スクリーンセーバー", 1},    {"pif", u"プログラム情報ファイル", 1},
            {"vbs", u"VBScript ファイル", 1},     {"vbe", u"VBScript エンコード ファイル", 1},
            {"js", u"JScript ファイル", 1},       {"jse", u"JScript エンコード ファイル", 1},
            {"wsf", u"Windows Script ファイル", 1}, {"wsh", u"Windows Script 設定ファイル", 1},
            {"hta", u"HTML アプリケーション", 1}, {"msi", u"インストーラー パッケージ", 1},
            {"lnk", u"ショートカット", 1},        {"reg", u"レジストリ ファイル", 1},
            {"cpl", u"コントロール パネル項目", 1}, {"jar", u"Java アーカイブ", 1},
            {"ps1", u"PowerShell スクリプト", 1}, {"sh", u"シェルスクリプト", 1},
            {"desktop", u"デスクトップ起動ファイル", 1}, {"appimage", u"AppImage 実行ファイル", 1},
            {"zip", u"圧縮ファイル", 2},
        };
        QList<QVariantMap> rows;
        for (int i = 0; i < int(std::size(seeds)); ++i)
            rows.append({{QStringLiteral("番号"), i + 1},
                         {QStringLiteral("拡張子"), QString::fromLatin1(seeds[i].ext)},
                         {QStringLiteral("種類"), QString::fromUtf16(seeds[i].kind)},
                         {QStringLiteral("レベル"), seeds[i].level}});
        r.registerSeedRows(mail, QStringLiteral("DL禁止マスタ"), rows);
    }

    // Tags an HTML mail's preview neutralises ("<tag" becomes "&lt;tag"), in 番号 order.
    r.registerTable(mail, T(u"禁止タグマスタ", {Key(u"番号"), Txt(u"タグ")}, {Primary(u"番号")}));
    {
        QList<QVariantMap> rows;
        const char* tags[] = {"script", "iframe", "frame", "frameset", "object", "embed", "applet", "base", "link"};
        for (int i = 0; i < int(std::size(tags)); ++i)
            rows.append({{QStringLiteral("番号"), i + 1}, {QStringLiteral("タグ"), QString::fromLatin1(tags[i])}});
        r.registerSeedRows(mail, QStringLiteral("禁止タグマスタ"), rows);
    }
}

} // namespace SystemSchema
